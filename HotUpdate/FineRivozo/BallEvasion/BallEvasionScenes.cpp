#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionScenes.h"

#include "Engine/Core/Scene.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionSceneBuilder.h"

namespace Corvath {

std::string BallEvasionScenes::ScenePath(const std::string& scene) {
    return "HotUpdate/FineRivozo/BallEvasion/" + scene + ".scene";
}

}  // namespace Corvath

void RegisterBallEvasionScenes() {
    for (const char* name : Corvath::BallEvasionScenes::kAll) {
        Engine::SceneRegistry::Register(name, Corvath::BallEvasionScenes::ScenePath(name),
                                        Corvath::BallEvasionSceneBuilder::Build);
    }
}
