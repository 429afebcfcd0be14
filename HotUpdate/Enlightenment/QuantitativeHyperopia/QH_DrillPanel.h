#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Data.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The drill: optotype pictures line by line, turned by hand (counting right and wrong answers) or automatically at
// the chart version's interval. Closing it puts one record per line shown in front of the history.
class QH_DrillPanel : public Engine::Component {
public:
    struct Skin {
        std::string Name;
        std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    };

    Engine::Handle<Engine::Text> Text_Self;
    Engine::Handle<Engine::Text> Title;
    Engine::Handle<Engine::Text> Text_Tip;
    Engine::Handle<Engine::Image> OnlyImage;
    Engine::Handle<Engine::Image> Img_Self;
    // 0 manual, 1 automatic.
    std::vector<std::shared_ptr<Engine::Sprite>> OnlyImageSprites;
    Engine::Handle<Engine::GameObject> But_Top;
    Engine::Handle<Engine::GameObject> But_Down;
    Engine::Handle<Engine::GameObject> But_True;
    Engine::Handle<Engine::GameObject> But_False;
    std::vector<Skin> Skins;
    float timer = 0.0f;
    int index = 0;
    int Versio = 0;
    std::vector<std::shared_ptr<Engine::Sprite>> SkinsList;
    std::vector<std::string> PlaneList;
    QH_Data data;
    // By line caption, in the order the lines were first shown.
    std::vector<std::pair<std::string, QH_Data>> DataDic;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartGameTran(int v, const QH_Data& da, const std::vector<std::string>& pl);
    void ButtonSelfOnClick();
    void DownOrTopOnClick(bool isAction);
    void TrueOrFalseOnClick(bool isAction);

    bool Automatic() const { return _automatic; }
    // The line being shown and its record.
    int Line() const { return _line; }
    QH_Data* Record(const std::string& caption);

private:
    void SetAutomatic(bool automatic);
    void ShowPicture();

    bool _automatic = true;
    int _line = 0;
};
