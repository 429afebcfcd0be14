/*
 * Looks voices up by a linear search over the clip list, skipping null entries. Playing and
 * waiting treat duplicate names differently: the play methods start every match, while the wait
 * takes the length of the first.
 */
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"

std::shared_ptr<Engine::AudioClip> VoiceList::Find(const std::string& name) const {
    for (const auto& clip : Clips) {
        if (clip && clip->Name() == name) return clip;
    }
    // Null covers both an empty list and an unknown name; WaitSeconds turns it into a logged 0.
    return nullptr;
}

void VoiceList::PlayOneShot(Engine::AudioSource* source, const std::string& name) const {
    if (!source) return;
    for (const auto& clip : Clips) {
        if (clip && clip->Name() == name) source->PlayOneShot(clip);
    }
}

void VoiceList::PlayAtPoint(const std::string& name, Engine::Vector3 position) const {
    for (const auto& clip : Clips) {
        if (clip && clip->Name() == name) Engine::AudioSource::PlayClipAtPoint(clip, position);
    }
}

float VoiceList::WaitSeconds(const std::string& name) const {
    if (auto clip = Find(name)) return static_cast<float>(clip->Length());
    Engine::Log::Error("缺少语音：" + name);
    return 0.0f;
}

float VoiceList::WaitSeconds(size_t index) const {
    // The bounds test must come before the element access, and a null entry counts as missing.
    if (index < Clips.size() && Clips[index]) return static_cast<float>(Clips[index]->Length());
    Engine::Log::Error("缺少语音：第" + std::to_string(index) + "个");
    return 0.0f;
}
