#include "platform/system/AudioEngine.h"

namespace platform {

namespace {
std::shared_ptr<AudioEngine> g_audio;
}

AudioEngine& AudioEngine::getInstance() {
    if (!g_audio) g_audio = std::make_shared<NullAudioEngine>();
    return *g_audio;
}

void AudioEngine::setInstance(std::shared_ptr<AudioEngine> engine) { g_audio = std::move(engine); }

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    track_ = file;
    paused_ = false;
    record("playBackgroundMusic", file, loop ? 1.f : 0.f);
}

void NullAudioEngine::stopBackgroundMusic(bool) {
    track_.clear();
    paused_ = false;
    record("stopBackgroundMusic");
}

void NullAudioEngine::pauseBackgroundMusic() {
    paused_ = true;
    record("pauseBackgroundMusic");
}

void NullAudioEngine::resumeBackgroundMusic() {
    paused_ = false;
    record("resumeBackgroundMusic");
}

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    record("setBackgroundMusicVolume", "", volume);
}

unsigned NullAudioEngine::playEffect(const std::string& file, bool loop, float, float, float) {
    record("playEffect", file, loop ? 1.f : 0.f);
    return nextEffect_++;
}

void NullAudioEngine::stopEffect(unsigned id) { record("stopEffect", std::to_string(id)); }

void NullAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    record("setEffectsVolume", "", volume);
}

std::vector<std::string> NullAudioEngine::played(const std::string& op) const {
    std::vector<std::string> out;
    for (auto& c : calls_)
        if (c.op == op) out.push_back(c.file);
    return out;
}

}  // namespace platform
