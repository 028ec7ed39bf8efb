#pragma once
// The audio engine over SDL_mixer: one background track (looping, volume, pause, resume, stop)
// and effects on 16 channels with volume, gain and pan. Files are found through the file finder
// and decoded once. SDL_mixer cannot change pitch, so an effect's pitch is not applied (the game
// always asks for 1).
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/system/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace platform {

class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int kChannels = 16;

    // The engine on the default audio device; when no device opens (no sound card, no sound
    // server), a NullAudioEngine, after one log line that says so.
    static std::shared_ptr<AudioEngine> create();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    // The file of the track playing or paused now, or "".
    const std::string& currentTrack() const { return track_; }
    // How many effects are sounding now.
    int playingEffectCount() const;

private:
    SdlAudioEngine() = default;
    // The decoded file, loaded on first use; nullptr (with one error line per file) when it is
    // missing or does not decode.
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    std::string pathOf(const std::string& file, const char* what);
    void refused(const std::string& file, const std::string& why);

    std::unordered_map<std::string, _Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> refused_;
    std::string track_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    // Per channel: the id of the effect started on it last and its gain.
    std::vector<unsigned> channelEffect_ = std::vector<unsigned>(kChannels, 0);
    std::vector<float> channelGain_ = std::vector<float>(kChannels, 1);
    unsigned nextEffect_ = 1;
};

}  // namespace platform
