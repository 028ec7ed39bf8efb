/*
 * Drives the null audio engine and reads back the two things it keeps: playback state (current
 * track, playing flag, volumes) and a log of the calls made to it. The first test plays through
 * the shared AudioEngine instance but checks the harness's engine, so it relies on both being the
 * same object. The last test builds an engine of its own and leans on its ids starting afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

using namespace platform;
using kelvara::test::Harness;

TEST(NullAudio, MusicKeepsTheStateOfARealEngine) {
    Harness h;
    NullAudioEngine& audio = h.audio();
    AudioEngine::getInstance().playBackgroundMusic("happy1_loop_mp3.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentTrack(), "happy1_loop_mp3.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Unlike a pause, a stop gives up the track, so this resume has nothing to pick up.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resuming with no track plays nothing";

    // Volumes stay within 0..1 as a mixer's do; the call log keeps what was asked.
    for (float asked : {0.8f, 1.5f, -0.1f}) audio.setBackgroundMusicVolume(asked);
    // The last value asked was -0.1, which ends at the lower bound; 0.8 and 1.5 are visible only
    // in the log.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    std::vector<float> asked;
    for (const auto& c : audio.calls())
        if (c.op == "setBackgroundMusicVolume") asked.push_back(c.value);
    EXPECT_EQ(asked, (std::vector<float>{0.8f, 1.5f, -0.1f}));
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    // NaN compares false with everything, so a plain range check could let it through; the engine
    // has to turn it into silence.
    audio.setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    audio.setEffectsVolume(-2);
    EXPECT_EQ(audio.getEffectsVolume(), 0.f);
    // Filtering by operation leaves out the volume calls, and the single entry shows that resuming
    // is not logged as another play.
    EXPECT_EQ(audio.played("playBackgroundMusic"), std::vector<std::string>{"happy1_loop_mp3.mp3"});
}

TEST(NullAudio, EffectsGetTheirOwnIdsAndRecordHowTheyWerePlayed) {
    Harness h;
    NullAudioEngine& audio = h.audio();
    unsigned first = audio.playEffect("all_button_click.mp3");
    unsigned second = audio.playEffect("rocket_animation.mp3", true, 1.2f, -0.5f, 0.7f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"all_button_click.mp3", "rocket_animation.mp3"}));
    const auto& c = audio.calls().back();
    // For an effect, value records the loop flag: 1 for this looped one, 0 for the plain one
    // below.
    EXPECT_EQ(c.value, 1.f);
    EXPECT_EQ(c.pitch, 1.2f);
    EXPECT_EQ(c.pan, -0.5f);
    EXPECT_EQ(c.gain, 0.7f);
    const auto& plain = audio.calls().front();
    EXPECT_EQ(plain.value, 0.f);
    EXPECT_EQ(plain.pitch, 1.f);
    EXPECT_EQ(plain.pan, 0.f);
    EXPECT_EQ(plain.gain, 1.f);
}

TEST(NullAudio, TheLogKeepsTheLatestCallsWithinABound) {
    NullAudioEngine audio;
    // Names carry the call number, so a gap shows up. If 503 calls were made and 103 kept, the
    // first kept would have to be effect400.
    const size_t made = 5 * NullAudioEngine::kLogged + 3;
    for (size_t i = 0; i < made; ++i) audio.playEffect("effect" + std::to_string(i) + ".mp3");
    const std::vector<std::string> played = audio.played();
    ASSERT_GE(played.size(), NullAudioEngine::kLogged);
    ASSERT_LE(played.size(), 2 * NullAudioEngine::kLogged);
    // What is kept is the latest calls, in order, without a gap.
    for (size_t k = 0; k < played.size(); ++k)
        ASSERT_EQ(played[k], "effect" + std::to_string(made - played.size() + k) + ".mp3") << k;
    // The earlier calls took ids 1 to made, so trimming the log must not affect the counter.
    EXPECT_EQ(audio.playEffect("last.mp3"), made + 1) << "ids go on counting";
    EXPECT_EQ(audio.calls().back().file, "last.mp3");
}
