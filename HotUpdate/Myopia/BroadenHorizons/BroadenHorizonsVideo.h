#pragma once

#include "Engine/Core/Handle.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <string>

// What both broaden-horizons managers share: the videos' address and a random one of them through the loader, and
// the end of a video heard once, however often a manager asks for it.
class BroadenHorizonsVideo {
public:
    static constexpr const char* kDisplayName = "扩视野视频";

    // "{content base}/VideoPlayer/Myopia/BroadenHorizons-{n}.mp4".
    static std::string Url(int number);
    // Loads a video with a number from 0 to `last`, each equally likely.
    static void LoadRandom(LoadVideoUrl* loader, int last);

    // Has `onEnded` hear the end of the loader's video; only the first call subscribes.
    template <class Fn>
    void ListenForEnd(LoadVideoUrl* loader, Fn onEnded) {
        if (_listening || !loader || !loader->VideoPlayer.Alive()) return;
        _listening = true;
        loader->VideoPlayer->LoopPointReached.Add(std::move(onEnded));
    }

private:
    bool _listening = false;
};
