/*
 * Serves finished course lists from two cache levels: a copy per thread, read without a lock, and
 * a shared table under _mutex. A miss in both builds the reply from the store and fills both.
 * Entries expire by age alone, so a changed catalogue shows up once the old copies have run out.
 */
#include "Server/Catalogue/CourseCatalogue.h"

#include "Server/Backend/ApiReply.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace Lumora::Server {

CourseCatalogue::CourseCatalogue(IStore& store, Clock clock, std::int64_t cacheSeconds)
    : _store(store), _clock(std::move(clock)), _cacheSeconds(cacheSeconds) {
    // Ids start at 1, so a fresh ThreadCopy, whose Owner is 0, matches no catalogue.
    static std::atomic<std::uint64_t> nextId{1};
    _id = nextId++;
}

std::shared_ptr<const std::string> CourseCatalogue::Reply(int type) {
    if (type < kFirstType || type > kLastType) return nullptr;
    const std::int64_t now = _clock();
    // Each thread keeps the replies it served last, so the hot path takes no lock shared with other threads.
    thread_local ThreadCopy copy;
    if (copy.Owner != _id) copy = ThreadCopy{_id, {}};
    Entry& local = copy.Entries[static_cast<size_t>(type)];
    // With a cache time of 60, an entry built at 1000 is served up to 1059 and rebuilt from 1060.
    if (local.Body && now - local.BuiltAt < _cacheSeconds) return local.Body;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The type is the index itself; the array has 6 slots and slot 0 stays unused.
        Entry& shared = _entries[static_cast<size_t>(type)];
        if (shared.Body && now - shared.BuiltAt < _cacheSeconds) {
            // Copies BuiltAt along with the body, so passing through a thread does not extend an
            // entry's life.
            local = shared;
            return local.Body;
        }
    }
    // Built outside the lock: a slow store read must not hold up the other types. Two threads may build the
    // same type at once; both results are equal.
    auto body = std::make_shared<const std::string>(Build(type));
    std::lock_guard<std::mutex> lock(_mutex);
    // Stamped with the time read before the build, so a slow build counts towards the entry's age.
    _entries[static_cast<size_t>(type)] = Entry{body, now};
    local = Entry{body, now};
    return body;
}

std::string CourseCatalogue::Build(int type) {
    nlohmann::ordered_json modules = nlohmann::ordered_json::array();
    for (const CourseModuleRecord& module : _store.LoadCatalogue(type)) {
        nlohmann::ordered_json courses = nlohmann::ordered_json::array();
        for (const CourseRecord& course : module.Courses) {
            nlohmann::ordered_json item;
            item["id"] = course.Id;
            item["name"] = course.Name;
            item["sceneName"] = course.SceneName;
            item["video"] = course.Video;
            item["coverImg"] = course.CoverImg;
            item["imagesTexts"] = course.ImagesTexts;
            item["trainTime"] = course.TrainTime;
            item["type"] = course.Type;
            courses.push_back(std::move(item));
        }
        nlohmann::ordered_json entry;
        entry["moduleName"] = module.ModuleName;
        entry["coverImg"] = module.CoverImg;
        entry["audio"] = module.Audio;
        entry["trainingGuideImg"] = module.TrainingGuideImg;
        entry["courseList"] = std::move(courses);
        modules.push_back(std::move(entry));
    }
    nlohmann::ordered_json data;
    data["moduleList"] = std::move(modules);
    return ApiReply::Ok(data).Body;
}

}  // namespace Lumora::Server
