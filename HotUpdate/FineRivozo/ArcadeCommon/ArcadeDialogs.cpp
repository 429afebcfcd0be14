/*
 * Lays out the arcade dialogs as labels on an 800 by 1000 box and returns the text objects that
 * the caller fills in later. GameOver builds on the panel look of Make, while RunOverBox takes its
 * look from the caller and leaves the buttons and the closing to the RunOver template.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeDialogs.h"

#include "Engine/UI/Text.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

SceneUi::Dialog ArcadeDialogs::Make(const std::string& name, Engine::Transform* parent, const SceneArt& art) {
    return SceneUi::MakeDialog(
        name, parent, {800.0f, 1000.0f}, {},
        {.Shade = UiKit::Rgb(0x000000, 0.45f), .BoxColor = Engine::Color::white, .BoxSprite = art.Ui("PanelBox")});
}

ArcadeDialogs::Over ArcadeDialogs::GameOver(Engine::Transform* parent, const SceneArt& art,
                                            const std::string& scoreName) {
    // Only Dialog is set here; Score and Best stay null until their labels are made below.
    Over over{Make("GameOver", parent, art)};
    Engine::Transform* box = over.Dialog.Box;
    const Engine::Color ink = ScenePalette::Ink;
    UiKit::Label("Title", box, "游戏结束", 80, ink, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreTitle", box, "本次得分", 48, ink, {400.0f, 80.0f}, {0.0f, 250.0f});
    over.Score = UiKit::Label(scoreName, box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    // Starts empty, unlike the score's "0", so nothing shows here until the caller sets a text.
    over.Best = UiKit::Label("BestScore", box, "", 48, ink, {700.0f, 90.0f}, {0.0f, -10.0f});
    return over;
}

// With no caption above the score, score and best sit higher than in GameOver (y 200 and 60
// against 130 and -10), clear of the RunOver buttons that start at -140.
ArcadeDialogs::RunOverPanel ArcadeDialogs::RunOverBox(Engine::Transform* parent, const SceneUi::DialogLook& dialog) {
    RunOverPanel over{SceneUi::MakeDialog("PanelOver", parent, {800.0f, 1000.0f}, {}, dialog)};
    Engine::Transform* box = over.Dialog.Box;
    const Engine::Color ink = ScenePalette::Ink;
    UiKit::Label("Title", box, "游戏结束", 80, ink, {600.0f, 140.0f}, {0.0f, 380.0f});
    over.Score = UiKit::Label("TextOverScore", box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 200.0f});
    over.History = UiKit::Label("TextOverHistory", box, "", 48, ink, {700.0f, 90.0f}, {0.0f, 60.0f});
    return over;
}

SceneUi::ButtonLook ArcadeDialogs::Button(const SceneArt& art) {
    return {.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
}
