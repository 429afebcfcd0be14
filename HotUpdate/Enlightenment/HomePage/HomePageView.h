#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/HomePage/HomeBottom.h"

#include <memory>
#include <string>
#include <vector>

class HomePageMgr;

// What the home page shows: the user's head picture and nickname, the tab bar, and the vision questionnaire
// when the backend says it is still due.
class HomePageView : public Engine::Component {
public:
    static inline const std::string HeadKey = "HomeUserHead";
    static inline const std::string NameKey = "HomeUserName";
    static inline const std::string DefaultUserName = "澄眸星途";

    Engine::Handle<HomeBottom> Bottom;
    Engine::Handle<Engine::Image> ImageHead;
    Engine::Handle<Engine::Text> TextName;
    // The questionnaire panel.
    Engine::Handle<Engine::GameObject> ConditionObj;
    // The head pictures "HomeUserHead" chooses from.
    std::vector<std::shared_ptr<Engine::Sprite>> Heads;

    // The tab bar, the head picture and the nickname, all from stored preferences.
    void InitHomeView();
    // After the home data arrived: opens the questionnaire when the user has not answered it yet.
    void InitHomeData();

    // The head picture shown: the stored one, or the first when the stored index is not in the list (the stored
    // value stays as it is).
    int HeadIndex() const;

private:
    HomePageMgr* _mgr = nullptr;
};
