/*
 * Builds video addresses and loads a random one; a null loader is ignored, and the same video can
 * come twice in a row.
 */
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVideo.h"

#include "Engine/Core/Random.h"
#include "Scripts/Config/HttpsConfig.h"

std::string BroadenHorizonsVideo::Url(int number) {
    return HttpsConfig::ResourceUrl + "/VideoPlayer/Myopia/BroadenHorizons-" + std::to_string(number) + ".mp4";
}

void BroadenHorizonsVideo::LoadRandom(LoadVideoUrl* loader, int last) {
    if (loader) loader->VideoLoading(kDisplayName, Url(Engine::Random::RangeInclusive(0, last)));
}
