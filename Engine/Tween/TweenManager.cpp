/*
 * Keeps the top-level tweens in one list, advances them once per frame in LateUpdate and runs the
 * bulk calls (kill, pause, play, count) over the same list. The static calls look the host up
 * through Existing, so without a host they do nothing and return zero, false or an empty list.
 * Tweens marked killed or sequenced are skipped at once but erased later: _updating holds back
 * erasing while LateUpdate walks the list by index, and its own compaction clears the marked
 * entries after the pass.
 */
#include "Engine/Tween/TweenManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Tween/TweenCore.h"

#include <algorithm>

namespace Engine {

namespace {
Handle<TweenManager> g_host;
// Drops the host handle on a static reset; after that Existing returns null until Instance makes a
// new host.
StaticResetEntry s_reset([] { g_host.Reset(); });
}  // namespace

TweenManager::~TweenManager() {
    // Tweens die with the host without a word, also when it goes without OnDestroy (runtime teardown).
    for (auto& t : _tweens) t->KillSilently();
}

TweenManager* TweenManager::Existing() {
    TweenManager* m = g_host.Get();
    // A host waiting to be destroyed counts as none, so a tween made now goes to a new host
    // instead of dying with the old one.
    if (m && m->GetGameObject() && !m->GetGameObject()->IsDestroyPending()) return m;
    return nullptr;
}

TweenManager* TweenManager::Instance() {
    if (TweenManager* m = Existing()) return m;
    if (!Runtime::Current()) {
        Log::Error("tweens need a running engine");
        return nullptr;
    }
    GameObject* go = GameObject::Create(kHostName);
    DontDestroyOnLoad(go);
    TweenManager* m = go->AddComponent<TweenManager>();
    g_host = Handle<TweenManager>(m);
    return m;
}

void TweenManager::Adopt(std::shared_ptr<TweenCore> tween) {
    // The frame stamp makes LateUpdate skip the tween for the rest of this frame, even if it is
    // adopted before the pass starts.
    if (Runtime* rt = Runtime::Current()) tween->createdFrame = rt->GetClock().frameCount;
    _tweens.push_back(std::move(tween));
}

void TweenManager::LateUpdate() {
    // Checked before any update, so that no setter runs in the frame the host is destroyed.
    if (GetGameObject()->IsDestroyPending()) {
        KillAllSilently();
        return;
    }
    const Clock& clock = Runtime::Current()->GetClock();
    // Microseconds to seconds: 16667 becomes 0.016667.
    const double gameDt = static_cast<double>(clock.frameGameDeltaUs) * 1e-6;
    const double realDt = static_cast<double>(clock.frameRealDeltaUs) * 1e-6;
    const int64_t frame = clock.frameCount;
    _updating = true;
    // Index loop over the tweens present at the start: callbacks may add tweens (they wait for the next frame)
    // and kill any, which only marks them; the list is compacted after the pass.
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = _tweens[i].get();
        // Each tween is its own allocation: fetching a few ahead overlaps the misses with the updates.
        if (i + 2 < n) __builtin_prefetch(_tweens[i + 2].get());
        if (t->killed || t->sequenced || t->createdFrame == frame) continue;
        const double dt = t->independentUpdate ? realDt : gameDt;
        // At time scale 0 the game delta is 0, so scaled tweens are not updated at all, while
        // independent ones go on with the real delta.
        if (dt <= 0.0) continue;
        t->Update(dt);
    }
    _updating = false;
    // Sequenced tweens leave the list without being killed; only this list's reference to them is
    // dropped.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->sequenced; });
}

void TweenManager::KillAllSilently() {
    for (size_t i = 0; i < _tweens.size(); ++i) _tweens[i]->KillSilently();
    // Called from a callback during the pass, this only marks the tweens. Clearing then would pull
    // the entries from under LateUpdate's index loop, which erases them itself afterwards.
    if (!_updating) _tweens.clear();
}

void TweenManager::OnDestroy() {
    KillAllSilently();
}

// Calls fn on each tween that is neither killed nor sequenced and returns how often it returned
// true, so fn decides what counts as affected.
template <class Fn>
int TweenManager::ForEachLive(Fn&& fn) {
    TweenManager* m = Existing();
    if (!m) return 0;
    int count = 0;
    // Callbacks of completed tweens may add tweens; those are not part of this call.
    const size_t n = m->_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // Holds its own reference: a callback run by fn may add a tween, and the growing list can
        // move its elements.
        std::shared_ptr<TweenCore> t = m->_tweens[i];
        if (t->killed || t->sequenced) continue;
        if (fn(*t)) ++count;
    }
    // Inside LateUpdate the erase is left to that pass, whose loop bound was taken from the list's
    // size at its start.
    if (!m->_updating) {
        std::erase_if(m->_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->sequenced; });
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    ForEachLive([complete](TweenCore& t) {
        t.Kill(complete);
        return true;
    });
}

int TweenManager::PauseAll() {
    return ForEachLive([](TweenCore& t) {
        if (!t.playing) return false;
        t.playing = false;
        return true;
    });
}

std::vector<TweenHandle> TweenManager::PauseAllPlaying() {
    std::vector<TweenHandle> paused;
    TweenManager* m = Existing();
    if (!m) return paused;
    for (const std::shared_ptr<TweenCore>& t : m->_tweens) {
        // Unlike PauseAll, this leaves completed tweens alone, so the caller does not get back
        // handles to tweens that had nothing left to play.
        if (t->killed || t->sequenced || !t->playing || t->completed) continue;
        t->playing = false;
        paused.emplace_back(t);
    }
    return paused;
}

int TweenManager::PlayAll() {
    return ForEachLive([](TweenCore& t) {
        if (t.playing || t.completed) return false;
        t.playing = true;
        return true;
    });
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return ForEachLive([&](TweenCore& t) {
        // A tween without an id never matches, not even when the id asked for is empty.
        if (!t.extras || t.extras->id.empty() || t.extras->id != id) return false;
        t.Kill(complete);
        return true;
    });
}

namespace {
// Compares slot index and generation, since the index alone would also match a later object in the
// same slot. A null target matches nothing, so the calls by target then return 0 or false.
bool Targets(const TweenCore& t, const Object* target) {
    return target && t.hasTarget && t.target.RawIndex() == target->SlotIndex() &&
           t.target.RawGeneration() == target->SlotGeneration();
}
}  // namespace

int TweenManager::Kill(const Object* target, bool complete) {
    return ForEachLive([&](TweenCore& t) {
        if (!Targets(t, target)) return false;
        t.Kill(complete);
        return true;
    });
}

int TweenManager::Pause(const Object* target) {
    return ForEachLive([&](TweenCore& t) {
        if (!Targets(t, target) || !t.playing) return false;
        t.playing = false;
        return true;
    });
}

int TweenManager::Play(const Object* target) {
    return ForEachLive([&](TweenCore& t) {
        if (!Targets(t, target) || t.playing || t.completed) return false;
        t.playing = true;
        return true;
    });
}

bool TweenManager::IsTweening(const Object* target) {
    return ForEachLive([&](TweenCore& t) { return Targets(t, target) && t.playing && !t.completed; }) > 0;
}

int TweenManager::TotalPlaying() {
    return ForEachLive([](TweenCore& t) { return t.playing && !t.completed; });
}

// Counts paused tweens and completed ones still kept in the list too, unlike TotalPlaying.
int TweenManager::TotalActive() {
    return ForEachLive([](TweenCore&) { return true; });
}

}  // namespace Engine
