#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"

#include <memory>
#include <string>
#include <vector>

// What the personal centre shows and its buttons' handlers: the version, the nickname and head picture (kept on
// this device only, under the keys the home page reads), the head and nickname editor, the account
// cancellation, the logout and the report message.
class PersonalCenterView : public Engine::Component {
public:
    static inline const std::string VersionPrefix = "版本号：V";
    static inline const std::string SavedTip = "个人信息修改成功!";
    static inline const std::string CancelRefusedTip = "请先同意注销协议！";
    static inline const std::string QuitTip = "您已退出登录！\n感谢您的信任与陪伴！";
    static inline const std::string ReportEmptyTip = "检测举报留言为空！";
    static inline const std::string ReportThanksTip = "感谢您的举报留言\n欢迎您的监督和支持！";
    static inline const std::string CheckUpdatesLine = "上线检查开启！";

    // The nickname shown.
    Engine::Handle<Engine::Text> NameText;
    // The nickname being edited.
    Engine::Handle<Engine::InputField> ChangeNameText;
    Engine::Handle<Engine::Text> VersionText;
    Engine::Handle<Engine::Image> HeadImage;
    // The head choices: a toggle per head, each named after its index in Heads.
    Engine::Handle<Engine::ToggleGroup> HeadGroup;
    // The head pictures "HomeUserHead" chooses from (the same four as the home page's).
    std::vector<std::shared_ptr<Engine::Sprite>> Heads;

    // Version, nickname and head from what is stored; the editor starts on the stored values too.
    void InitData();
    // A random built-in nickname into ChangeNameText; nothing is stored yet.
    void BtnRandomNickName();
    // Stores the chosen head and the edited nickname, shows them, toasts and closes `changeHead`.
    void BtnHeadSave(Engine::GameObject* changeHead);
    // With the agreement toggle on, asks the backend to cancel the account; off, only a toast.
    void BtnCancelAccount(Engine::Toggle* toggleCancelAccount);
    // Toasts, then logs out (which enters the login screen).
    void BtnQuitLogin();
    // Thanks the user for a message that is not empty and closes the field's parent panel. The message goes
    // nowhere and the field keeps its text.
    void BtnReportSubmit(Engine::InputField* inputFieldCommend);
    // Writes CheckUpdatesLine to the log as an error, which the error report sends on like any other.
    void ButCheckUpdates();

    // Opens the editor `changeHead` on the stored head and nickname, so edits of a visit that was not saved are
    // gone.
    void OpenChangeHead(Engine::GameObject* changeHead);

    // The head shown: the stored index, or the first when the stored one is not in Heads (the stored value stays).
    int HeadIndex() const;
    // The built-in nicknames, empty until the first random pick.
    const std::vector<std::string>& NickNames() const { return _nickNames; }

private:
    void ShowStoredInEditor();
    void ShowHead();

    std::vector<std::string> _nickNames;
};
