// The SDL_mixer audio engine on SDL's dummy audio driver (no sound card needed), and its fallback
// to the null engine when no device opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlAudioEngine.h"
#include "tests/platform/PictureFixtures.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// A mono 16-bit WAV file of `seconds` of a 440 Hz tone.
std::string toneWav(double seconds) {
    // For 0.2 seconds this gives 4410 samples, which take 8820 bytes at two bytes each.
    const int rate = 22050, samples = int(rate * seconds);
    std::string out;
    // WAV numbers are little-endian; shifting writes the low byte first whatever the byte order of
    // the machine.
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&out](uint16_t v) { out += char(v & 0xff), out += char(v >> 8); };
    out += "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 36 bytes of remaining header plus the
    // samples, 8856 for the 0.2 second tone.
    u32(uint32_t(36 + samples * 2));
    out += "WAVEfmt ";
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(uint32_t(samples * 2));
    // The peak of 8000 stays well within 16 bits; going through int16_t keeps the two's-complement
    // bits of negative samples.
    for (int i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
    return out;
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when it opens audio, so it must be set before the engine is
        // created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets.write("tone.wav", toneWav(0.2));
        assets.write("broken.wav", "RIFF but not a sound");
        // create() can also hand back the null engine; the cast then gives null and the ASSERT
        // ends the test before it is used.
        engine = std::dynamic_pointer_cast<SdlAudioEngine>(SdlAudioEngine::create());
        ASSERT_TRUE(engine) << "the dummy driver opens as a device";
    }
    AssetFolder assets;
    std::shared_ptr<SdlAudioEngine> engine;
};

}  // namespace

TEST_F(SdlAudio, MusicLoopsPausesResumesAndStops) {
    engine->playBackgroundMusic("tone.wav", true);
    EXPECT_EQ(engine->currentTrack(), "tone.wav");
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->pauseBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    // Volumes are held to 0..1, so 1.5 reads back as 1.
    engine->setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(engine->getBackgroundMusicVolume(), 1.f);
    // NaN compares false with every bound, so it needs its own answer: silence.
    engine->setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(engine->getBackgroundMusicVolume(), 0.f);
    engine->stopBackgroundMusic(true);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(engine->currentTrack(), "");
    engine->playBackgroundMusic("tone.wav", false);  // released data is loaded again
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, EffectsPlayStopAndKeepTheirVolume) {
    const unsigned first = engine->playEffect("tone.wav", true, 1, -0.5f, 0.5f);
    const unsigned second = engine->playEffect("tone.wav", true);
    // 0 is the id of an effect that did not start, as the broken files below show.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(engine->playingEffectCount(), 2);
    engine->stopEffect(first);
    EXPECT_EQ(engine->playingEffectCount(), 1);
    engine->stopEffect(first);  // already over: nothing else stops
    EXPECT_EQ(engine->playingEffectCount(), 1);
    engine->setEffectsVolume(-1);
    EXPECT_EQ(engine->getEffectsVolume(), 0.f);
    // The second effect is still playing here; unloading its file ends it.
    engine->unloadEffect("tone.wav");
    EXPECT_EQ(engine->playingEffectCount(), 0);
}

TEST_F(SdlAudio, MissingOrBrokenFilesPlayNothingWithOneLineEach) {
    LogCapture log;
    // The second round asks for the same files again, and nowhere.mp3 is asked for both as effect
    // and as music, four times in all, yet each file may log only one error.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine->playEffect("nowhere.mp3"), 0u);
        EXPECT_EQ(engine->playEffect("broken.wav"), 0u);
        engine->playBackgroundMusic("nowhere.mp3", true);
    }
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(log.errorsWith("nowhere.mp3"), 1);
    EXPECT_EQ(log.errorsWith("broken.wav"), 1);
}

TEST(SdlAudioFallback, NoDeviceGivesTheNullEngineWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::shared_ptr<AudioEngine> engine = SdlAudioEngine::create();
    // The environment belongs to the whole process, so the working driver is put back for tests
    // that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<NullAudioEngine>(engine));
    EXPECT_EQ(log.warnings().size(), 1u);
}
