/*
 * Sound files are decoded on first use and kept by name in music_ or chunks_, where the play calls
 * look them up again. A name that fails goes into refused_ and is not loaded again. Volumes are
 * stored as floats from 0 to 1 and become mixer steps only when handed to SDL_mixer. The mixer has
 * to be open before anything loads, so create() opens it and the destructor closes it last.
 */
#include "platform/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"

namespace platform {

namespace {
// NaN reads as silence, as in every engine.
float clampVolume(float v) { return !(v > 0) ? 0.f : v > 1 ? 1.f : v; }
// MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and anything above 1 stays at 128.
int mixerVolume(float v) { return int(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }
}  // namespace

std::shared_ptr<AudioEngine> SdlAudioEngine::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        KWARN("audio: no sound system (%s); playing silently", SDL_GetError());
        return std::make_shared<NullAudioEngine>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        KWARN("audio: no sound device (%s); playing silently", Mix_GetError());
        // The subsystem did start here, so it is shut down again; the failure above had nothing to
        // undo.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_shared<NullAudioEngine>();
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // Mix_Init returns the decoders that are ready, so both bits must be set; a missing one is
    // only logged and the engine is used all the same.
    if ((Mix_Init(wanted) & wanted) != wanted) KWARN("audio: MP3 or Ogg decoding is missing (%s)", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    std::shared_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    Mix_VolumeMusic(mixerVolume(engine->musicVolume_));
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback stops before the sounds are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, m] : music_) Mix_FreeMusic(m);
    for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The set takes a name only once, so only its first failure is logged. Tracks and effects share
// it: a name that failed as a track is not loaded as an effect either.
void SdlAudioEngine::refused(const std::string& file, const std::string& why) {
    if (refused_.insert(file).second) KERROR("audio: %s: %s", file.c_str(), why.c_str());
}

std::string SdlAudioEngine::pathOf(const std::string& file, const char* what) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) refused(file, std::string(what) + " not found");
    return path;
}

Mix_Music* SdlAudioEngine::music(const std::string& file) {
    if (auto it = music_.find(file); it != music_.end()) return it->second;
    if (refused_.count(file)) return nullptr;
    const std::string path = pathOf(file, "track");
    if (path.empty()) return nullptr;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        refused(file, std::string("track does not decode: ") + Mix_GetError());
        return nullptr;
    }
    return music_[file] = m;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (refused_.count(file)) return nullptr;
    const std::string path = pathOf(file, "effect");
    if (path.empty()) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        refused(file, std::string("effect does not decode: ") + Mix_GetError());
        return nullptr;
    }
    return chunks_[file] = c;
}

// --- background music ---

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) { music(file); }

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Loading comes before the halt, so a missing track leaves the present one playing.
    Mix_Music* m = music(file);
    if (!m) return;
    Mix_HaltMusic();
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
        KERROR("audio: %s does not play: %s", file.c_str(), Mix_GetError());
        track_.clear();
        return;
    }
    track_ = file;
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    // Only the current track is released; playing it again decodes the file afresh.
    if (releaseData && !track_.empty()) {
        if (auto it = music_.find(track_); it != music_.end()) {
            Mix_FreeMusic(it->second);
            music_.erase(it);
        }
    }
    track_.clear();
}

void SdlAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }

// Mix_PlayingMusic also counts paused music, hence the second test.
bool SdlAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// --- effects ---

void SdlAudioEngine::preloadEffect(const std::string& file) { chunk(file); }

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    // Channel -1 asks for a free one. With all 16 busy the result is -1, and the effect is dropped
    // with id 0, which stopEffect ignores.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        KWARN("audio: %s skipped: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    const unsigned id = nextEffect_++;
    // The new id replaces the old one, so a stale id cannot stop a later effect on this channel.
    channelEffect_[size_t(channel)] = id;
    channelGain_[size_t(channel)] = clampVolume(gain);
    // An effects volume of 0.5 and a gain of 0.5 give 0.25 of 128, or 32.
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGain_[size_t(channel)]));
    const float p = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, and 0 leaves both at
    // 255.
    Mix_SetPanning(channel, Uint8(std::lround(255 * std::min(1.f, 1 - p))), Uint8(std::lround(255 * std::min(1.f, 1 + p))));
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    if (id == 0) return;
    // A channel keeps its last id after the sound ends, so Mix_Playing tells whether there is
    // anything to stop.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelEffect_[size_t(ch)] == id && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

void SdlAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioEngine::unloadEffect(const std::string& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // The gain is kept per channel so that a new overall volume rescales running effects without
    // losing it.
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, mixerVolume(effectsVolume_ * channelGain_[size_t(ch)]));
}

int SdlAudioEngine::playingEffectCount() const { return Mix_Playing(-1); }

}  // namespace platform
