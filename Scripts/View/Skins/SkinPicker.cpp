/*
 * Turns the dropdown's row into a set of sprites. The row is mapped to a bundle name; a bundle at
 * hand delivers its pictures within the call, and otherwise a download record carries callbacks
 * that finish the job later. Those callbacks hold copies of the policy and a shared started flag,
 * not the picker itself, so they stay valid after it is destroyed.
 */
#include "Scripts/View/Skins/SkinPicker.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Dropdown.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/Tools/WebRequestTasks.h"

#include <utility>

SkinPicker::SkinPicker(Policy policy) : _policy(std::move(policy)) {}

void SkinPicker::Fill() {
    Engine::Dropdown* dropdown = Dropdown.Get();
    if (!dropdown) return;
    // The options must go in before the stored row is set, because the value is limited to the
    // options present.
    UtilityTool::UIUtility::SetDropdown(dropdown, LocalDataManager::GetInstance().SkinListNames());
    // The dropdown keeps its value inside its options.
    dropdown->SetValueWithoutNotify(Engine::Prefs::GetInt(_policy.StoredKey, 0));
}

int SkinPicker::Choice() const {
    // Without a dropdown the choice is row 0, so a request still asks for the first skin.
    return Dropdown ? Dropdown->Value() : 0;
}

void SkinPicker::StoreChoice() const {
    Engine::Prefs::SetInt(_policy.StoredKey, Choice());
}

SkinPicker::Pictures SkinPicker::TakePictures(const Policy& policy, const std::string& abName) {
    BundleManager& bundles = BundleManager::GetInstance();
    Pictures pictures;
    if (!policy.ByNames) {
        // A bundle that cannot be read gives an empty list, not an error, so callers must cope
        // with no pictures.
        if (auto all = bundles.LoadAllSprites(abName)) pictures = std::move(*all);
        return pictures;
    }
    std::optional<std::vector<std::string>> names = bundles.GetBundleAllFileNames(abName);
    if (!names) return pictures;
    std::vector<std::string> shuffled = UtilityTool::StashUtility::RandomSortA(*names);
    // Cutting after the shuffle makes this a random pick: 20 names with TakeFirst 8 give 8 random
    // ones. Zero, or a limit above the name count, keeps them all.
    if (policy.TakeFirst > 0 && shuffled.size() > policy.TakeFirst) shuffled.resize(policy.TakeFirst);
    for (const std::string& name : shuffled) {
        // Names without a sprite are skipped, so the result can be shorter than TakeFirst.
        if (auto sprite = bundles.GetBundleSprite(abName, name)) pictures.push_back(std::move(sprite));
    }
    return pictures;
}

void SkinPicker::SkinBundleRequest(std::function<void(Pictures)> loaded, std::function<void()> failed) {
    // The flag is set before either path and stays set after success; a failed download is what
    // clears it.
    if (*_started) return;
    *_started = true;
    const std::string abName = LocalDataManager::GetInstance().SkinConfigFileName(Choice());
    if (BundleManager::GetInstance().IsBundleFile(abName)) {
        if (loaded) loaded(TakePictures(_policy, abName));
        return;
    }
    auto config = std::make_shared<HttpFromConfig>();
    config->Name = kRecordName;
    config->AbName = abName;
    config->Url = BundleManager::BundleUrl(HttpsConfig::ResourceUrl, BundleFolder::Common,
                                           UtilityTool::PlatformUtility::GetPlatform(), abName);
    config->Success = [policy = _policy, loaded = std::move(loaded)](HttpFromConfig& record) {
        // The bundle must be registered first, since TakePictures finds it in the registry by
        // name.
        BundleManager::GetInstance().AddBundleFile(record.AbName, record.Bundle);
        if (loaded) loaded(TakePictures(policy, record.AbName));
    };
    // The flag is cleared before `failed` runs, so that callback may start a new request at once.
    config->Fail = [policy = _policy, started = _started, failed = std::move(failed)](HttpFromConfig& record) {
        *started = false;
        if (policy.LogFailure) {
            Engine::Log::Error("皮肤包下载失败，请检查平台" + UtilityTool::PlatformUtility::GetPlatform() + "和包名" +
                               record.AbName);
            OtherTool::TipWarning(kSkinLost);
        } else {
            OtherTool::TipWarning(kResourceLost);
        }
        if (failed) failed();
    };
    WebRequestTasks::GetBundle(std::move(config));
}
