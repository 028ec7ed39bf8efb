/*
 * Holds the process-wide audio engine and the silent one that stands in until another is
 * installed. The silent engine updates the track, pause and volume state that its getters report,
 * and sends its calls through record() into a bounded log.
 */
#include "platform/system/AudioEngine.h"

namespace platform {

namespace {
std::shared_ptr<AudioEngine> g_audio;

// NaN reads as silence.
float clampVolume(float volume) { return !(volume > 0) ? 0.f : volume > 1 ? 1.f : volume; }
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    if (!g_audio) g_audio = std::make_shared<NullAudioEngine>();
    return *g_audio;
}

std::shared_ptr<AudioEngine> AudioEngine::setInstance(std::shared_ptr<AudioEngine> engine) {
    // After the swap the parameter holds the previous engine, which passes to the caller.
    // References from getInstance() to it stay valid only while someone still owns it.
    std::swap(g_audio, engine);
    return engine;
}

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
    musicVolume_ = clampVolume(volume);
    // The log keeps the volume as asked, the getter the clamped one: 1.5 is logged as 1.5 but read
    // back as 1.
    record("setBackgroundMusicVolume", "", volume);
}

unsigned NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record(Call{"playEffect", file, loop ? 1.f : 0.f, pitch, pan, gain});
    // Ids start at 1, as 0 means that nothing plays.
    return nextEffect_++;
}

void NullAudioEngine::stopEffect(unsigned id) { record("stopEffect", std::to_string(id)); }

void NullAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume", "", volume);
}

// A call that finds 4096 entries removes the oldest 2048 and then adds its own, leaving 2049.
void NullAudioEngine::record(Call call) {
    // The older half goes at once, so that dropping costs nothing per call.
    if (calls_.size() >= 2 * kLogged) calls_.erase(calls_.begin(), calls_.end() - std::ptrdiff_t(kLogged));
    calls_.push_back(std::move(call));
}

std::vector<std::string> NullAudioEngine::played(const std::string& op) const {
    std::vector<std::string> out;
    for (auto& c : calls_)
        if (c.op == op) out.push_back(c.file);
    return out;
}

}  // namespace platform
