#pragma once

#include "Engine/Tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens and callbacks. The sequence drives its tweens itself: each update it moves every tween
// that the play head has reached to its own local time (tweens not yet reached are left alone, so a later tween
// reads its start value only when its turn comes). Items at one time run in the order they were added;
// callbacks fire once per crossing, both ways in yoyo loops. Restart and incremental loops rewind every tween to
// its start before the next loop. Eased as a whole, linearly unless told otherwise.
class SequenceTween final : public TweenCore {
public:
    SequenceTween();

    // False (and nothing added) when the sequence already started or `tween` cannot be nested: gone, killed,
    // started, already nested, or this sequence itself.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double at, std::function<void()> fn);

    size_t ItemCount() const { return _items.size(); }

protected:
    void OnStartup() override;
    void Apply(double from, double to) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double start = 0.0;
        double span = 0.0;
    };

    bool Adopt(const std::shared_ptr<TweenCore>& tween, double at);
    bool Locked(const char* what) const;
    double Timeline(int64_t loop, double local) const;
    void RunSegment(double u0, double u1, bool inclusive);
    void RewindChildren();

    std::vector<Item> _items;
    double _lastTweenStart = 0.0;
    bool _entered = false;
};

}  // namespace Engine
