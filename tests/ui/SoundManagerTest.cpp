/*
 * Checks which audio file SoundManager's static play functions hand to the audio engine, and how
 * the app's two sound settings silence effects and music apart from each other. The fixture
 * installs a recording engine and a memory store as the shared instances before a test body runs,
 * so the tests call the play functions directly and then read back what the engine was asked to
 * do. One table pairs functions with file names; one test walks it with effects on and another
 * with effects off.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameApp.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/KeyValueStore.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an engine that has recorded
// nothing and with a GameApp of its own.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        // A new store for each test keeps anything one test writes there out of the next.
        KeyValueStore::setInstance(std::make_shared<MemoryKeyValueStore>());
        // The fixture keeps its own pointer to the engine it installs, so the calls it reads are
        // those made through the shared instance.
        AudioEngine::setInstance(audio);
    }
    std::shared_ptr<NullAudioEngine> audio = std::make_shared<NullAudioEngine>();
    // The play functions take no arguments, so the tests turn sounds off through this object's
    // setters.
    GameApp app;
};

// A plain function pointer fits because the play functions are static and take no parameters; a
// function that needs an argument can't go in the table.
struct Effect {
    void (*play)();
    const char* file;
};

// The names are compared character for character, so unusual spellings and the space in
// "helium_release effect.mp3" are part of what is expected. A new row is picked up by both tests
// that loop over the table.
const Effect kEffects[] = {
        {&SoundManager::playallbuttonclick, "all_button_click.mp3"},
        {&SoundManager::playpopupopen, "pop_up_opening_effect.mp3"},
        {&SoundManager::playpopupclose, "pop_up_closing_effect.mp3"},
        {&SoundManager::playstartpopupopen, "game_start_end_pop_up_opening_effect.mp3"},
        {&SoundManager::playstartpopupclose, "game_start_end_pop_up_closing_effect.mp3"},
        {&SoundManager::playballooncrush1, "balloon_crash_boom_effect_01.mp3"},
        {&SoundManager::playballooncrush2, "balloon_crash_boom_effect_02.mp3"},
        {&SoundManager::playballooncrush3, "balloon_crash_boom_effect_03.mp3"},
        {&SoundManager::playballooncrush4, "balloon_crash_boom_effect_04.mp3"},
        {&SoundManager::playballooncrush5, "balloon_crash_boom_effect_05.mp3"},
        {&SoundManager::playrocketanimation, "rocket_animation.mp3"},
        {&SoundManager::playrocketcreation, "rocket_creation.mp3"},
        {&SoundManager::playbombanimation, "bomb_animation_effect.mp3"},
        {&SoundManager::playbombcreation, "bomb_creation_effect.mp3"},
        {&SoundManager::playjokercreation, "joker_creation.mp3"},
        {&SoundManager::playrocketbomb, "bomb_rocket_effect.mp3"},
        {&SoundManager::playbombbomb, "double_bomb_effect.mp3"},
        {&SoundManager::playrocketrocket, "double_rocket_effect.mp3"},
        {&SoundManager::playjokerjoker, "double_joker_effect.mp3"},
        {&SoundManager::playtargetcollect, "target_archived.mp3"},
        {&SoundManager::playcrashsteel, "case_crash_steel.mp3"},
        {&SoundManager::playcrashwood, "case_crash_wood.mp3"},
        {&SoundManager::playcloudanimation, "cloud_animation_effect.mp3"},
        {&SoundManager::playcloudcreation, "cloud_creation_effect.mp3"},
        {&SoundManager::playlock, "lock_effect.mp3"},
        {&SoundManager::playunlock, "lock_un_effect.mp3"},
        {&SoundManager::playkeyrelease, "key_release_effect.mp3"},
        {&SoundManager::playheliuminf, "helium_inflation_effect.mp3"},
        {&SoundManager::playheliumdef, "helium_deflation_effect.mp3"},
        {&SoundManager::playheliumrelease, "helium_release effect.mp3"},
        {&SoundManager::playlevelfail, "level_fail.mp3"},
        {&SoundManager::playlevelsuccessful, "level_successfull.mp3"},
        {&SoundManager::playconfetti, "end_of_game_confetti.mp3"},
        {&SoundManager::playpointcounter, "end_of_game_point_counter.mp3"},
        {&SoundManager::playstar1, "star_effect_01.mp3"},
        {&SoundManager::playstar2, "star_effect_02.mp3"},
        {&SoundManager::playstar3, "star_effect_03.mp3"},
        {&SoundManager::playexchangevalid, "ballon_exchange_valid.mp3"},
        {&SoundManager::playexchangeinvalid, "ballon_exchange_invalid.mp3"},
        {&SoundManager::playballoonmodification, "balloon_modification.mp3"},
        {&SoundManager::playbuypow, "buy_pup.mp3"},
        {&SoundManager::play_se_aha, "se_aha.mp3"},
        {&SoundManager::play_se_boo, "se_boo.mp3"},
        {&SoundManager::play_se_fancy, "se_fancy.mp3"},
        {&SoundManager::play_se_grrr, "se_grrr.mp3"},
        {&SoundManager::play_se_hurrah, "se_hurrah.mp3"},
        {&SoundManager::play_se_lovely, "se_lovely.mp3"},
        {&SoundManager::play_se_no, "se_no.mp3"},
        {&SoundManager::play_se_ohlala, "se_ohlala.mp3"},
        {&SoundManager::play_se_pee_yew, "se_pee_yew.mp3"},
        {&SoundManager::play_se_uh_uh, "se_uh_uh.mp3"},
        {&SoundManager::play_se_whoa, "se_whoa.mp3"},
        {&SoundManager::play_se_yes, "se_yes.mp3"},
        {&SoundManager::play_se_yippie, "se_yippie.mp3"},
        {&SoundManager::play_se_yooho, "se_yooho.mp3"},
};

}  // namespace

TEST_F(Sounds, EveryEffectPlaysItsFileOnceWithoutLoop) {
    for (const Effect& e : kEffects) {
        // Without clearing, the second effect would find two recorded calls and fail the count.
        audio->clear();
        e.play();
        // Stops the test before calls()[0] is read from an empty list; the rows after a failing
        // one are then not tried.
        ASSERT_EQ(audio->calls().size(), 1u) << e.file;
        EXPECT_EQ(audio->calls()[0].op, "playEffect") << e.file;
        EXPECT_EQ(audio->calls()[0].file, e.file);
        // The loop flag is recorded as a number: 0 for a single play here, 1 for the looping
        // tracks below.
        EXPECT_EQ(audio->calls()[0].value, 0.f) << "looping: " << e.file;
    }
    // play_se_funny has no row in the table because it asks the engine for nothing. The last row's
    // call has to be cleared first, or the list would not be empty.
    audio->clear();
    SoundManager::play_se_funny();
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(Sounds, TracksLoopTheirMp3OnTheDesktop) {
    SoundManager::playBg1();
    EXPECT_EQ(audio->currentTrack(), "happy1_loop_mp3.mp3");
    // The second track is started with no stop in between and must take the first one's place.
    SoundManager::playBg2();
    EXPECT_EQ(audio->currentTrack(), "happy2_loop_mp3.mp3");
    EXPECT_EQ(audio->calls().back().value, 1.f) << "tracks loop";
}

TEST_F(Sounds, EffectsOffSilencesEffectsWhileMusicPlays) {
    // The setting changes before anything plays. The track starts ahead of the effects, so the
    // checks at the end also show that the silenced effects left it running.
    app.setIsEffect(false);
    SoundManager::playBg1();
    for (const Effect& e : kEffects) e.play();
    EXPECT_TRUE(audio->played("playEffect").empty());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentTrack(), "happy1_loop_mp3.mp3");
}

TEST_F(Sounds, MusicOffStartsNoTrackButEffectsStillPlay) {
    app.setIsSound(false);
    SoundManager::playBg1();
    SoundManager::playBg2();
    SoundManager::playallbuttonclick();
    SoundManager::playballooncrush3();
    EXPECT_TRUE(audio->played("playBackgroundMusic").empty());
    // The whole list is compared in playing order, so a missing, extra or swapped effect fails.
    EXPECT_EQ(audio->played("playEffect"),
              (std::vector<std::string>{"all_button_click.mp3", "balloon_crash_boom_effect_03.mp3"}));
}
