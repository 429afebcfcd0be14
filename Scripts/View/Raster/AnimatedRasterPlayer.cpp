/*
 * Logs what it is asked to play and draws nothing.
 */
#include "Scripts/View/Raster/AnimatedRasterPlayer.h"

#include "Engine/Core/Log.h"

void AnimatedRasterPlayer::InitPlayer(const std::string& v, const std::string& /*json*/) {
    Engine::Log::Info("动画光栅播放器\n" + v);
}
