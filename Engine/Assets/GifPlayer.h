#pragma once

#include "Engine/Assets/GifAnimation.h"
#include "Engine/Assets/GifDecoder.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

// Shows a decoded GIF on a UI image, one sprite per frame, in step with game time times Speed().
//
// For a decoded animation, a frame's texture and sprite are made the first time the frame is shown and kept until
// Free(), so after the first pass through the animation a frame change only swaps the image's sprite. An animation
// opened for streaming is composed frame by frame into two textures in turn, so it holds one canvas and two frames
// however long it is. Loops for ever unless
// HonourLoopCount asks for the file's own count, after which it stops on the last frame. Nothing here needs a
// renderer: the frames are plain textures.
class GifPlayer : public Component {
public:
    GifPlayer() = default;
    // A copy (Instantiate) takes the settings and the animation and starts it over; the frames it made are shared.
    GifPlayer(const GifPlayer& other);

    // Starts `animation` from its first frame at the current speed; the frames of a different animation go.
    void Play(std::shared_ptr<const GifAnimation> animation);
    void Play(std::shared_ptr<const GifAnimation> animation, float speed);
    void Pause();
    void Resume();
    // Back to the first frame, not playing.
    void Stop();
    // Stops and lets go of the animation and every frame texture; the image loses the sprite if it shows one of ours.
    void Free();

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    // 1 is the file's own timing, 0.5 half as fast; negative counts as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    const std::shared_ptr<const GifAnimation>& Animation() const { return _animation; }
    int CurrentFrame() const { return _frame; }
    // Frames made into textures so far.
    int LoadedFrameCount() const { return _loaded; }
    // The sprite of the frame on show (null before Play and after Free).
    std::shared_ptr<Sprite> CurrentSprite() const;

    // Free() when the component or its object is disabled.
    bool FreeOnDisable = false;
    // Play the file's loop count instead of looping for ever (a file without a loop block then plays once).
    bool HonourLoopCount = false;
    // Where frames go; unset, the Image on the same object.
    Handle<Image> Target;

    void Update() override;
    void OnCloned(const CloneMap& map) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowFrame(int index);
    void ShowStreamedFrame(int index);
    void PutOnImage(const std::shared_ptr<Sprite>& sprite);
    Image* TargetImage() const;
    int64_t FrameUs(int index) const;

    std::shared_ptr<const GifAnimation> _animation;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    // A streamed animation's composer and the two sprites its frames are shown through in turn (so each frame
    // change is a new sprite on the image, as with a decoded animation), the one on show last.
    std::unique_ptr<GifDecoder::Cursor> _cursor;
    std::array<std::shared_ptr<Sprite>, 2> _ring;
    std::shared_ptr<Sprite> _streamSprite;
    int _loaded = 0;
    float _speed = 1.0f;
    bool _playing = false;
    bool _paused = false;
    int _frame = 0;
    int _playsDone = 0;
    double _elapsedUs = 0.0;  // game time into the frame on show, already times the speed
    bool _warnedNoImage = false;
};

}  // namespace Engine
