/*
 * Builds the clip list in the order the manager relies on: it takes the last entry as wrong and
 * draws right ones from those before.
 */
#include "HotUpdate/Enlightenment/TextGames/TextGameClips.h"

#include "Scripts/View/SceneKit/SceneArt.h"

#include <string>

std::vector<std::shared_ptr<Engine::AudioClip>> TextGameClips(const SceneArt& art) {
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (int i = 0; i < 4; ++i) clips.push_back(art.Sound("Right" + std::to_string(i), 880.0f + 110.0f * float(i)));
    clips.push_back(art.Sound("Wrong", 220.0f));
    return clips;
}
