#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"

#include <memory>
#include <string>
#include <vector>

// The desensitisation training: an icon flashes for a moment at a random place of the canvas, then a row of four or
// five pictures shows and the child taps the one that flashed; a voice and a mark say right or wrong, and after a
// pause the next icon flashes, until the training time is over. The difficulty (stored) picks the pool and the tint.
class Desensitization : public Engine::Component {
public:
    static constexpr const char* kDiffKey = "DesensitizationDiff";

    enum class State { None = 0, ShowingIcon = 1, WaitingSelect = 2, NextRoundWait = 3 };
    // Pictures that belong together.
    struct SpriteClass {
        std::string name;
        std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    };

    std::vector<Engine::Handle<Engine::GameObject>> PracLst;
    std::vector<std::shared_ptr<Engine::Sprite>> SpritesLst;
    std::vector<SpriteClass> SpriteClassLst;
    std::vector<SpriteClass> SpriteClassLstUp;
    Engine::Handle<Engine::AudioSource> AudioSource;
    // 0 the question, 1 right, 2 wrong.
    std::vector<std::shared_ptr<Engine::AudioClip>> audioClips;
    Engine::Handle<Engine::GameObject> StartPractice;
    Engine::Handle<Engine::GameObject> FinishPractice;
    Engine::Handle<Engine::GameObject> SelectIconPanel;
    // Children: 0 the picture "Icon", 1 the right mark, 2 the wrong mark.
    std::vector<Engine::Handle<Engine::Button>> SelectIconBtnLst;
    Engine::Handle<Engine::GameObject> Icon;
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::GameObject> SelectIconBtnParent;
    float IconShowTime = 0.0f;
    float GameTime = 0.0f;
    float NextGameWait = 0.0f;
    float WaitGenerateTimeLow = 0.0f;
    float WaitGenerateTimeHigh = 0.0f;
    Engine::Handle<Engine::Dropdown> DiffDropdown;
    int _eye = 0;
    int _select = 0;
    int _waitSelect = 0;
    std::vector<std::shared_ptr<Engine::Sprite>> _spritesSelectLst;
    Engine::Vector3 _screenSizeDiv2;
    float _safeDisToBorder = 0.5f;
    int showSpriteNum = 4;
    std::vector<Engine::Color> Colors;
    State _currentState = State::None;
    float _stateTimer = 0.0f;
    float _totalGameTime = 0.0f;
    bool _isGameRunning = false;
    Engine::Color tempColor = Engine::Color::white;

    void Awake() override;
    void Update() override;

    void OnClickSelectEye(int eye);
    void OnClickStartGame();
    void OnClickSelectIcon(int i);
    void PrepareNextIcon();
    void ShowSelectPanel();
    void ResetRound();
    void ResetGame();
    void GameOver();
    void OverYesBtnOnClick();
    void OverNoBtnOnClick() {}

    int Difficulty() const;

private:
    // Hides every choice's picture and marks and makes it tappable; the fifth shows only above difficulty 0.
    void ResetButtons();
    Engine::Color TintOfTurn() const;
    // The pool of this turn's difficulty (a class picked at random above 0).
    std::vector<std::shared_ptr<Engine::Sprite>> Pool() const;
};
