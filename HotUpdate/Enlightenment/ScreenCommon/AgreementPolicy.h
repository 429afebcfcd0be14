#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Text.h"
#include "Scripts/View/Loaders/LoadTxtUrl.h"

#include <string>

// The agreement reader: one panel for the user agreement, the privacy policy and the account-cancellation
// notice. Panel holds one title child per text; the text itself is fetched from the content server (cached after
// the first read) into ContentText, which sits in a scroll view.
class AgreementPolicy : public Engine::Component {
public:
    Engine::Handle<Engine::Text> ContentText;
    Engine::Handle<Engine::GameObject> Panel;
    Engine::Handle<::LoadTxtUrl> LoadTxtUrl;

    // Shows the panel and the title at `index` (1 privacy, 3 account cancellation, any other the user
    // agreement), loads that text and scrolls back to its top.
    void OpenPanel(int index);
    void ClosePanel();

    // "privacy", "logout" or "agreement".
    static std::string FileName(int index);
    // The content server's copy of the text.
    static std::string TextUrl(int index);

private:
    Engine::Routine OpenRoutine(int index);

    Engine::RoutineHandle _opening;
};
