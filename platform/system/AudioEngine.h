#pragma once
// The simple audio engine: one background track (loop, volume, pause/resume/stop) and short
// effects (pitch, pan, gain). The desktop backend plays through SDL_mixer; the null backend
// plays nothing and records every call.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Volumes run from 0 (silent) to 1 (full); values outside are clamped, as a mixer would.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Starts an effect; returns its id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                                float gain = 1) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // The engine the game uses (the null one until a backend is installed).
    static AudioEngine& getInstance();
    // Installs `engine` for the process; returns the one it replaces (possibly null).
    static std::shared_ptr<AudioEngine> setInstance(std::shared_ptr<AudioEngine> engine);
};

// Plays nothing; keeps the state a real engine would have and a log of the latest calls (a game
// that runs for days without a sound device, or a balancing run, makes calls without end).
class NullAudioEngine : public AudioEngine {
public:
    // The log keeps at least this many of the latest calls, and never twice as many.
    static constexpr size_t kLogged = 2048;

    struct Call {
        std::string op;    // "playBackgroundMusic", "playEffect", …
        std::string file;  // the file named, or ""
        float value = 0;   // volume as asked, or 1 for a looping play
        float pitch = 1, pan = 0, gain = 1;  // of a played effect
    };

    void preloadBackgroundMusic(const std::string& file) override { record("preloadBackgroundMusic", file); }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !track_.empty() && !paused_; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& file) override { record("preloadEffect", file); }
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override { record("stopAllEffects"); }
    void unloadEffect(const std::string& file) override { record("unloadEffect", file); }
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    const std::vector<Call>& calls() const { return calls_; }
    // The files played with `op`, in order.
    std::vector<std::string> played(const std::string& op = "playEffect") const;
    const std::string& currentTrack() const { return track_; }
    void clear() { calls_.clear(); }

private:
    void record(std::string op, std::string file = "", float value = 0) { record(Call{std::move(op), std::move(file), value}); }
    void record(Call call);
    std::vector<Call> calls_;
    std::string track_;
    bool paused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextEffect_ = 1;
};

}  // namespace platform
