#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>

namespace Engine {

// A file that one thread writes while another reads it: a download streamed into its cache file while a player
// reads what has arrived. The writer names the file it writes (Begin), says after each flushed write how many bytes
// are on disk (Wrote), and ends with Finish or Fail. A reader opens Path() once Begin was called and, before it
// reads past what is there, waits with WaitFor. Every member is safe from any thread.
class GrowingFile {
public:
    enum class Wait { Ready, End, Failed, Stalled, Stopped };

    // `stallSeconds`: how long a reader waits for bytes that do not come before it gives up. Longer than a
    // download's own stall time-out, so that a stalled download ends with the download's error; this only bounds
    // a writer that went silent.
    explicit GrowingFile(double stallSeconds = 60.0) : _stall(stallSeconds) {}

    void Begin(std::string path);
    void Wrote(int64_t bytes);
    // `path`, when given, is where the complete file was moved to (it replaces Path()).
    void Finish(std::string path = {});
    void Fail(std::string why);

    // Ready when more than `offset` bytes are on disk; End when the file is complete and holds no more than
    // `offset`; Failed when the writer failed; Stalled when nothing new came for the stall time; Stopped as soon
    // as `stop` is requested (the reader went away), whatever the writer does.
    Wait WaitFor(int64_t offset, std::stop_token stop = {});
    // Waits until the writer began; Ready once it did, otherwise Failed, Stalled or Stopped as above.
    Wait WaitBegun(std::stop_token stop = {});

    std::string Path() const;
    // Bytes on disk so far.
    int64_t Size() const;
    bool Complete() const;
    std::string Error() const;

private:
    template <typename Done>
    Wait WaitUntil(std::stop_token& stop, Done done);

    const double _stall;
    mutable std::mutex _mutex;
    std::condition_variable_any _changed;
    std::string _path;
    bool _begun = false;
    bool _complete = false;
    bool _failed = false;
    std::string _error;
    int64_t _size = 0;
};

}  // namespace Engine
