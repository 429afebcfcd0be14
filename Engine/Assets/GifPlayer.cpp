/*
 * Keeps a play position in game time and puts the matching animation frame on a UI image. Update
 * adds scaled clock time, walks it through the frame delays and calls ShowFrame only when the
 * frame index has changed. ShowFrame takes one of two paths: decoded animations index a per-frame
 * sprite cache, streamed ones ask the cursor for a canvas and upload it into one of two sprites.
 * Both end in PutOnImage. Play must have set the animation, and its cache or cursor, before a
 * frame can be shown.
 */
#include "Engine/Assets/GifPlayer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <cmath>

namespace Engine {

GifPlayer::GifPlayer(const GifPlayer& other)
    : Component(other),
      FreeOnDisable(other.FreeOnDisable),
      HonourLoopCount(other.HonourLoopCount),
      Target(other.Target),
      _animation(other._animation),
      _sprites(other._sprites),
      _loaded(other._loaded),
      _speed(other._speed),
      _playing(other._playing),
      _paused(other._paused) {
    // A streamed animation's canvas is the player's own: the copy composes its frames itself.
    if (_animation && _animation->Streamed()) {
        _cursor = std::make_unique<GifDecoder::Cursor>(_animation);
        // The ring sprites are not copied, so the count restarts; a decoded animation keeps its
        // count because its sprites are shared.
        _loaded = 0;
    }
}

void GifPlayer::Play(std::shared_ptr<const GifAnimation> animation) {
    if (!animation || animation->Frames.empty() || animation->Width <= 0 || animation->Height <= 0) {
        Log::Warning("GifPlayer on " + Name() + ": nothing to play");
        Free();
        return;
    }
    // Replaying the same animation skips this block, so textures already made, or the cursor, are
    // reused and only the position is reset.
    if (animation != _animation) {
        Free();
        _animation = std::move(animation);
        if (_animation->Streamed()) {
            _cursor = std::make_unique<GifDecoder::Cursor>(_animation);
        } else {
            // One empty slot per frame, so ShowFrame can index by frame number and fill slots on
            // first showing.
            _sprites.assign(_animation->Frames.size(), nullptr);
        }
    }
    _playing = true;
    _paused = false;
    _playsDone = 0;
    _elapsedUs = 0.0;
    ShowFrame(0);
}

void GifPlayer::Play(std::shared_ptr<const GifAnimation> animation, float speed) {
    SetSpeed(speed);
    Play(std::move(animation));
}

void GifPlayer::Pause() {
    // Pausing takes hold only during play, so _paused is not set on a stopped player.
    if (_playing) _paused = true;
}

void GifPlayer::Resume() {
    _paused = false;
}

void GifPlayer::Stop() {
    _playing = false;
    _paused = false;
    _playsDone = 0;
    _elapsedUs = 0.0;
    if (_animation) ShowFrame(0);
}

void GifPlayer::Free() {
    Image* image = TargetImage();
    // This check has to come before the sprites are released below, since it compares pointers
    // with them. Empty slots are skipped, and a sprite set by someone else stays on the image.
    if (image && image->Sprite()) {
        bool ours = false;
        for (const auto& s : _ring) ours = ours || (s && s == image->Sprite());
        for (const auto& s : _sprites) ours = ours || (s && s == image->Sprite());
        if (ours) image->SetSprite(nullptr);
    }
    _sprites.clear();
    _sprites.shrink_to_fit();
    _cursor.reset();
    _ring = {};
    _streamSprite.reset();
    _animation.reset();
    _loaded = 0;
    _playing = false;
    _paused = false;
    _frame = 0;
    _playsDone = 0;
    _elapsedUs = 0.0;
}

void GifPlayer::SetSpeed(float speed) {
    // NaN, infinite, zero and negative speeds all become 0, at which Update returns early and the
    // frame on show stays.
    _speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

std::shared_ptr<Sprite> GifPlayer::CurrentSprite() const {
    if (_cursor) return _streamSprite;
    if (_frame < 0 || static_cast<size_t>(_frame) >= _sprites.size()) return nullptr;
    return _sprites[static_cast<size_t>(_frame)];
}

int64_t GifPlayer::FrameUs(int index) const {
    // A frame of no time would spin the catch-up loop below for ever.
    return std::max<int64_t>(1000, int64_t{_animation->Frames[static_cast<size_t>(index)].DelayMs} * 1000);
}

void GifPlayer::Update() {
    if (!_animation || !_playing || _paused || _speed <= 0.0f) return;
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    _elapsedUs += static_cast<double>(rt->GetClock().frameGameDeltaUs) * _speed;

    const int count = static_cast<int>(_animation->Frames.size());
    // Here 0 means endless. A loop count is repeats after the first pass, so 2 gives 3 plays, and
    // a negative count gives 1.
    const int plays = !HonourLoopCount || _animation->LoopCount == 0 ? 0
                      : _animation->LoopCount < 0                    ? 1
                                                                     : _animation->LoopCount + 1;
    int frame = _frame;
    // Catches up after a long tick: with 100 ms frames, 250 ms moves on two frames and carries 50
    // ms over. Frames passed on the way are not shown.
    while (_elapsedUs >= static_cast<double>(FrameUs(frame))) {
        if (frame + 1 == count) {
            // Reached only once the last frame has had its full delay. _frame then stays on that
            // last frame.
            if (plays != 0 && ++_playsDone >= plays) {
                _playing = false;
                _elapsedUs = 0.0;
                break;
            }
            _elapsedUs -= static_cast<double>(FrameUs(frame));
            frame = 0;
        } else {
            _elapsedUs -= static_cast<double>(FrameUs(frame));
            ++frame;
        }
    }
    if (frame != _frame) ShowFrame(frame);
}

void GifPlayer::OnCloned(const CloneMap& map) {
    // Remapping comes first, so that ShowFrame writes to the Target the copy should use.
    Target = map.Remap(Target);
    // The copied image still shows the original's frame of the moment; the copy starts from the first.
    if (_animation && (_cursor || !_sprites.empty())) ShowFrame(0);
}

void GifPlayer::OnDisable() {
    if (FreeOnDisable) Free();
}

void GifPlayer::OnDestroy() {
    Free();
}

Image* GifPlayer::TargetImage() const {
    // A set Target is final: there is no fallback to the object's own Image if it yields null.
    if (Target.IsSet()) return Target.Get();
    GameObject* go = GetGameObject();
    return go ? go->GetComponent<Image>() : nullptr;
}

void GifPlayer::ShowFrame(int index) {
    _frame = index;
    if (_cursor) {
        ShowStreamedFrame(index);
        return;
    }
    auto& sprite = _sprites[static_cast<size_t>(index)];
    if (!sprite) {
        const GifAnimation::Frame& f = _animation->Frames[static_cast<size_t>(index)];
        auto texture =
            Texture2D::Create(_animation->Width, _animation->Height, _animation->Name + "#" + std::to_string(index));
        texture->SetPixelData(f.Rgba);
        sprite = Sprite::FromTexture(std::move(texture));
        sprite->SetName(_animation->Name);
        ++_loaded;
    }
    PutOnImage(sprite);
}

void GifPlayer::ShowStreamedFrame(int index) {
    const std::vector<uint8_t>* canvas = _cursor->Frame(index);
    if (!canvas) {
        // The file no longer reads that far (the cursor said why): the last frame shown stays up.
        _playing = false;
        return;
    }
    // Picks the sprite not on show: slot 0 first, then 1, 0, 1. The visible texture is thus not
    // overwritten, and PutOnImage sees a different pointer each time.
    auto& sprite = _ring[_streamSprite && _streamSprite == _ring[0] ? 1 : 0];
    if (!sprite) {
        auto texture = Texture2D::Create(_animation->Width, _animation->Height, _animation->Name);
        // Each frame's pixels are set again when it is shown; once on the GPU they need not stay here as well.
        texture->ReleaseAfterUpload = true;
        sprite = Sprite::FromTexture(std::move(texture));
        sprite->SetName(_animation->Name);
        ++_loaded;
    }
    sprite->Texture()->SetPixelData(*canvas);
    _streamSprite = sprite;
    PutOnImage(_streamSprite);
}

void GifPlayer::PutOnImage(const std::shared_ptr<Sprite>& sprite) {
    Image* image = TargetImage();
    if (!image) {
        if (!_warnedNoImage) Log::Warning("GifPlayer on " + Name() + ": no Image to show the frames on");
        _warnedNoImage = true;
        return;
    }
    if (image->Sprite() != sprite) image->SetSprite(sprite);
}

}  // namespace Engine
