/*
 * Keeps the nickname and head index in the device's preferences and carries them between there,
 * the screen and the editor. Opening the editor loads the stored values into its field and
 * toggles; only the save writes them back and then refreshes the screen. Toggles are matched to
 * pictures by their object names, which must be plain indices into Heads. Cancelling the account
 * goes through the controller, while the logout calls the login manager directly.
 */
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterView.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageView.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterCtr.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Tools/OtherTool.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The head index a toggle stands for: its whole name as a decimal integer.
std::optional<int> IndexOf(const std::string& name) {
    if (name.empty()) return std::nullopt;
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // The number must reach the end of the name: "2" gives 2, while "2a" stops at the letter and
    // gives nothing. A number too large for int also gives nothing.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        // Empty pieces are kept: "a,,b" gives "a", "" and "b", and a text without a comma comes
        // back as one piece.
        const size_t comma = text.find(',', start);
        pieces.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

std::string StoredName() {
    return Engine::Prefs::GetString(HomePageView::NameKey, HomePageView::DefaultUserName);
}

}  // namespace

void PersonalCenterView::InitData() {
    if (Engine::Text* version = VersionText.Get()) {
        version->SetText(VersionPrefix + Engine::Device::Current().AppVersion());
    }
    if (Engine::Text* name = NameText.Get()) name->SetText(StoredName());
    ShowHead();
    ShowStoredInEditor();
}

int PersonalCenterView::HeadIndex() const {
    const int stored = Engine::Prefs::GetInt(HomePageView::HeadKey, 0);
    // The sign is tested first, because a negative number cast to size_t would become huge. With
    // four heads, 3 stays 3, while 4 and -1 both give 0.
    return stored >= 0 && static_cast<size_t>(stored) < Heads.size() ? stored : 0;
}

void PersonalCenterView::ShowHead() {
    // HeadIndex gives 0 even when Heads is empty, so the list is checked here before it is
    // indexed.
    if (Engine::Image* head = HeadImage.Get(); head && !Heads.empty()) {
        head->SetSprite(Heads[static_cast<size_t>(HeadIndex())]);
    }
}

void PersonalCenterView::ShowStoredInEditor() {
    if (Engine::InputField* field = ChangeNameText.Get()) field->SetText(StoredName());
    Engine::ToggleGroup* group = HeadGroup.Get();
    if (!group) return;
    const int shown = HeadIndex();
    // The editor is usually hidden here, where the group rules do not apply: every toggle is set, so exactly the
    // shown head is on when the editor opens.
    for (Engine::Toggle* toggle : group->GetGameObject()->GetComponentsInChildren<Engine::Toggle>(true)) {
        // A name that is no index gives an empty optional, which equals no number, so such a
        // toggle is switched off.
        toggle->SetIsOnWithoutNotify(IndexOf(toggle->GetGameObject()->Name()) == shown);
    }
}

void PersonalCenterView::OpenChangeHead(Engine::GameObject* changeHead) {
    ShowStoredInEditor();
    ScreenCtrBase::OpenObject(changeHead);
}

void PersonalCenterView::BtnRandomNickName() {
    // The list is read once and kept. After a failed load it is still empty, so the next tap tries
    // again.
    if (_nickNames.empty()) {
        if (auto text = ResourcesManager::GetInstance().Load<std::string>(PathStatic::Resources::ChangeNickname())) {
            std::string_view list = *text;
            // A line break at the end of the file is not part of the last name.
            while (!list.empty() && (list.back() == '\n' || list.back() == '\r')) list.remove_suffix(1);
            _nickNames = SplitAtCommas(list);
        } else {
            Engine::Log::Warning("the built-in nickname list is missing");
        }
    }
    if (_nickNames.empty()) return;
    // The upper bound is excluded, so with 10 names the pick is 0 to 9. The same name can come up
    // twice running.
    const int pick = Engine::Random::RangeExclusive(0, static_cast<int>(_nickNames.size()));
    if (Engine::InputField* field = ChangeNameText.Get()) field->SetText(_nickNames[static_cast<size_t>(pick)]);
}

void PersonalCenterView::BtnHeadSave(Engine::GameObject* changeHead) {
    if (Engine::ToggleGroup* group = HeadGroup.Get()) {
        // Hierarchy order, so with several on the last one wins; with none on the stored head stays.
        for (Engine::Toggle* toggle : group->GetGameObject()->GetComponentsInChildren<Engine::Toggle>(false)) {
            // Hidden toggles are passed over as well as those that are off, so neither changes the
            // stored head.
            if (!toggle->IsActive() || !toggle->IsOn()) continue;
            if (std::optional<int> index = IndexOf(toggle->GetGameObject()->Name())) {
                Engine::Prefs::SetInt(HomePageView::HeadKey, *index);
            } else {
                Engine::Log::Warning("head toggle '" + toggle->GetGameObject()->Name() + "' is not named by an index");
            }
        }
    }
    // If the field is gone, the stored name is written back unchanged, or the default when none
    // was stored.
    const std::string name = ChangeNameText.Alive() ? ChangeNameText->Text() : StoredName();
    Engine::Prefs::SetString(HomePageView::NameKey, name);
    if (Engine::Text* shown = NameText.Get()) shown->SetText(name);
    // Must follow the writes above, since ShowHead reads the index back from the preferences.
    ShowHead();
    OtherTool::TipWarning(SavedTip);
    ScreenCtrBase::CloseObject(changeHead);
}

void PersonalCenterView::BtnCancelAccount(Engine::Toggle* toggleCancelAccount) {
    // A missing toggle counts as no consent, so nothing is sent.
    if (!toggleCancelAccount || !toggleCancelAccount->IsOn()) {
        OtherTool::TipWarning(CancelRefusedTip);
        return;
    }
    // No success toast here: the controller shows it once the backend has answered.
    if (PersonalCenterCtr::Instance.Alive()) PersonalCenterCtr::Instance->PostCancelAccount();
}

void PersonalCenterView::BtnQuitLogin() {
    OtherTool::TipWarning(QuitTip);
    LoginRegistMgr::GetInstance().DeleteMyUserInfoGameStatic();
}

void PersonalCenterView::BtnReportSubmit(Engine::InputField* inputFieldCommend) {
    // Only a text of length zero is refused; spaces alone count as a message.
    if (!inputFieldCommend || inputFieldCommend->Text().empty()) {
        OtherTool::TipWarning(ReportEmptyTip);
        return;
    }
    OtherTool::TipWarning(ReportThanksTip);
    if (Engine::Transform* parent = inputFieldCommend->GetTransform()->Parent()) {
        ScreenCtrBase::CloseObject(parent->GetGameObject());
    }
}

void PersonalCenterView::ButCheckUpdates() {
    Engine::Log::Error(CheckUpdatesLine);
}
