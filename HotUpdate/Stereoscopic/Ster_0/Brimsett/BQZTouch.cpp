/*
 * Walks a list of touch entries and forwards the named ones through BQZOperations::Send, choosing
 * receiver and argument by the target tag.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZTouch.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZOperations.h"

namespace BrimsettGame {

void BQZTouch::Run(const std::vector<Types::BQZTouchFunction>& functions, Engine::GameObject& toucher,
                   bool errorOnEmptyTag) {
    for (const Types::BQZTouchFunction& f : functions) {
        // An unnamed entry is skipped before its tag is looked at, so it logs nothing.
        if (f.functionName.empty()) continue;
        if (f.targetTag == "TouchTarget") {
            BQZOperations::Send(&toucher, f.functionName, BQZArgument::Of(toucher.GetTransform()));
        } else if (!f.targetTag.empty()) {
            // When no object has the tag, Send gets null and returns 0, and the loop goes on.
            BQZOperations::Send(Engine::GameObject::FindWithTag(f.targetTag), f.functionName,
                                BQZArgument::Number(f.functionParameter));
        } else if (errorOnEmptyTag) {
            Engine::Log::Error("BQZEnemy: touch function " + f.functionName + " has no target tag");
        }
    }
}

}  // namespace BrimsettGame
