/*
 * Turns an operation's name into a typed member call through one table of names and function
 * pointers. Send offers the call to the target's components one by one; the adapters test the
 * argument kind and the component's class, call the member when both fit and report back, and Send
 * counts the successes. Known reads the same table, so a new entry there serves both.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZOperations.h"

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZEnemy.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZGameController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPlayer.h"

#include <memory>

namespace BrimsettGame {
namespace {

using Kind = BQZArgument::Kind;

// One operation: its name and how a component of its kind takes it. False when the component is of another kind
// or the argument is not what the operation takes.
struct Operation {
    // Compared with the caller's text exactly, case included; a misspelt name simply finds no
    // entry.
    std::string_view name;
    bool (*call)(Engine::Component& component, const BQZArgument& argument);
};

// The member is a template argument, so each instance is a plain function whose address fits
// Operation::call. The argument is ignored whatever its kind: a touch entry that sends a transform
// can still call Die.
template <class T, void (T::*Method)()>
bool NoArgument(Engine::Component& c, const BQZArgument&) {
    T* target = dynamic_cast<T*>(&c);
    if (target) (target->*Method)();
    return target != nullptr;
}

template <class T, void (T::*Method)(int)>
bool WholeNumber(Engine::Component& c, const BQZArgument& a) {
    // A wrong argument kind gives null just as a wrong class does, so both end as false and the
    // member is not called.
    T* target = a.kind == Kind::Number ? dynamic_cast<T*>(&c) : nullptr;
    if (target) (target->*Method)(a.Whole());
    return target != nullptr;
}

template <class T, void (T::*Method)(float)>
bool Number(Engine::Component& c, const BQZArgument& a) {
    T* target = a.kind == Kind::Number ? dynamic_cast<T*>(&c) : nullptr;
    if (target) (target->*Method)(a.number);
    return target != nullptr;
}

bool TargetPoint(Engine::Component& c, const BQZArgument& a) {
    auto* player = a.kind == Kind::Point ? dynamic_cast<BQZPlayer*>(&c) : nullptr;
    if (player) player->SetTargetPosition(a.point);
    return player != nullptr;
}

bool AreaLimits(Engine::Component& c, const BQZArgument& a) {
    auto* enemy = a.kind == Kind::Limits ? dynamic_cast<BQZEnemy*>(&c) : nullptr;
    if (enemy) enemy->SetGameAreaLimits(a.limits);
    return enemy != nullptr;
}

using Game = BQZGameController;
constexpr Operation kOperations[] = {
    {"ChangeScore", WholeNumber<Game, &Game::ChangeScore>},
    {"SetScoreMultiplier", WholeNumber<Game, &Game::SetScoreMultiplier>},
    {"SetSpeedMultiplier", Number<Game, &Game::SetSpeedMultiplier>},
    {"RescalePlayer", Number<Game, &Game::RescalePlayer>},
    {"ToggleImmortal", NoArgument<Game, &Game::ToggleImmortal>},
    {"ToggleKiller", NoArgument<Game, &Game::ToggleKiller>},
    {"SetGiant", Number<Game, &Game::SetGiant>},
    {"LevelUp", NoArgument<Game, &Game::LevelUp>},
    {"ActivatePowerup", WholeNumber<Game, &Game::ActivatePowerup>},
    {"SetSpeedMultiplier", Number<BQZPlayer, &BQZPlayer::SetSpeedMultiplier>},
    {"Rescale", Number<BQZPlayer, &BQZPlayer::Rescale>},
    {"ToggleImmortal", NoArgument<BQZPlayer, &BQZPlayer::ToggleImmortal>},
    {"ToggleKiller", NoArgument<BQZPlayer, &BQZPlayer::ToggleKiller>},
    {"Die", NoArgument<BQZPlayer, &BQZPlayer::Die>},
    {"SetTargetPosition", TargetPoint},
    {"SetGameAreaLimits", AreaLimits},
};

}  // namespace

int BQZOperations::Send(Engine::GameObject* target, std::string_view name, const BQZArgument& argument) {
    if (!target) return 0;
    int taken = 0;
    // By index: an operation may add components to the object (or destroy it, which only marks it).
    const auto& components = target->Components();
    // size() is read on each pass, so the bound follows a list that grows during a call.
    for (size_t i = 0; i < components.size(); ++i) {
        Engine::Component* component = components[i].get();
        // No break after a match: ToggleKiller has two entries, and the cast in the adapter picks
        // the one that fits the component's class.
        for (const Operation& operation : kOperations) {
            if (operation.name == name && operation.call(*component, argument)) ++taken;
        }
    }
    return taken;
}

bool BQZOperations::Known(std::string_view name) {
    for (const Operation& operation : kOperations) {
        if (operation.name == name) return true;
    }
    return false;
}

}  // namespace BrimsettGame
