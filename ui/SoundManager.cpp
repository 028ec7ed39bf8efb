/*
 * Turns named sound events into calls on the platform's audio engine, provided the switch for that
 * kind of sound is on. Effect methods hand a fixed file name to playEffect, which checks isEffect;
 * play_se_funny alone does nothing. The two music methods go through playTrack, which checks
 * isSound and gets the file name from trackFile. No state is kept here: the switches belong to
 * GameApp and are read afresh at each call, so a change counts from the next sound on.
 */
#include "ui/SoundManager.h"

#include "app/GameApp.h"
#include "platform/system/AudioEngine.h"

namespace {

// Returns silently when there is no GameApp instance or isEffect is off, so callers need no check
// of their own, but they also get no sign that nothing was played.
void playEffect(const char* file) {
    const GameApp* app = GameApp::getInstance();
    if (!app || !app->isEffect) return;
    platform::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Depends on isSound alone, so music and effects can be switched separately. The switch is tested
// only at the start: turning it off later does not stop a running track from here.
void playTrack(int track) {
    const GameApp* app = GameApp::getInstance();
    if (!app || !app->isSound) return;
    platform::AudioEngine::getInstance().playBackgroundMusic(SoundManager::trackFile(track), true);
}

}  // namespace

// Without a GameApp instance the platform counts as not Android, and the name ends in ".mp3". The
// switches play no part, so the name can be asked for while music is off.
std::string SoundManager::trackFile(int track) {
    const GameApp* app = GameApp::getInstance();
    bool android = app && app->getTargetPlatform() == platform::TargetPlatform::Android;
    // Only 2 selects the second track; any other number falls back to the first. The "_mp3"
    // belongs to the base name and stays in front of the real extension: track 2 on Android gives
    // "happy2_loop_mp3.ogg", elsewhere "happy2_loop_mp3.mp3".
    return std::string(track == 2 ? "happy2_loop_mp3" : "happy1_loop_mp3") + (android ? ".ogg" : ".mp3");
}

// The number passed here must be one that trackFile tells apart; a third track would need a new
// case there as well.
void SoundManager::playBg1() { playTrack(1); }
void SoundManager::playBg2() { playTrack(2); }

// Effects name their ".mp3" file in full and use it on Android too; only the background tracks
// change extension by platform. TOVButton plays this one at the start of an animated press.
void SoundManager::playallbuttonclick() { playEffect("all_button_click.mp3"); }
void SoundManager::playpopupopen() { playEffect("pop_up_opening_effect.mp3"); }
void SoundManager::playpopupclose() { playEffect("pop_up_closing_effect.mp3"); }
void SoundManager::playstartpopupopen() { playEffect("game_start_end_pop_up_opening_effect.mp3"); }
void SoundManager::playstartpopupclose() { playEffect("game_start_end_pop_up_closing_effect.mp3"); }
// The five variants differ only in their file; which one fits a given moment is left to the
// caller.
void SoundManager::playballooncrush1() { playEffect("balloon_crash_boom_effect_01.mp3"); }
void SoundManager::playballooncrush2() { playEffect("balloon_crash_boom_effect_02.mp3"); }
void SoundManager::playballooncrush3() { playEffect("balloon_crash_boom_effect_03.mp3"); }
void SoundManager::playballooncrush4() { playEffect("balloon_crash_boom_effect_04.mp3"); }
void SoundManager::playballooncrush5() { playEffect("balloon_crash_boom_effect_05.mp3"); }
void SoundManager::playrocketanimation() { playEffect("rocket_animation.mp3"); }
void SoundManager::playrocketcreation() { playEffect("rocket_creation.mp3"); }
void SoundManager::playbombanimation() { playEffect("bomb_animation_effect.mp3"); }
void SoundManager::playbombcreation() { playEffect("bomb_creation_effect.mp3"); }
void SoundManager::playjokercreation() { playEffect("joker_creation.mp3"); }
void SoundManager::playrocketbomb() { playEffect("bomb_rocket_effect.mp3"); }
void SoundManager::playbombbomb() { playEffect("double_bomb_effect.mp3"); }
void SoundManager::playrocketrocket() { playEffect("double_rocket_effect.mp3"); }
void SoundManager::playjokerjoker() { playEffect("double_joker_effect.mp3"); }
void SoundManager::playtargetcollect() { playEffect("target_archived.mp3"); }
void SoundManager::playcrashsteel() { playEffect("case_crash_steel.mp3"); }
void SoundManager::playcrashwood() { playEffect("case_crash_wood.mp3"); }
void SoundManager::playcloudanimation() { playEffect("cloud_animation_effect.mp3"); }
void SoundManager::playcloudcreation() { playEffect("cloud_creation_effect.mp3"); }
void SoundManager::playlock() { playEffect("lock_effect.mp3"); }
void SoundManager::playunlock() { playEffect("lock_un_effect.mp3"); }
void SoundManager::playkeyrelease() { playEffect("key_release_effect.mp3"); }
void SoundManager::playheliuminf() { playEffect("helium_inflation_effect.mp3"); }
void SoundManager::playheliumdef() { playEffect("helium_deflation_effect.mp3"); }
void SoundManager::playheliumrelease() { playEffect("helium_release effect.mp3"); }
void SoundManager::playlevelfail() { playEffect("level_fail.mp3"); }
void SoundManager::playlevelsuccessful() { playEffect("level_successfull.mp3"); }
void SoundManager::playconfetti() { playEffect("end_of_game_confetti.mp3"); }
void SoundManager::playpointcounter() { playEffect("end_of_game_point_counter.mp3"); }
void SoundManager::playstar1() { playEffect("star_effect_01.mp3"); }
void SoundManager::playstar2() { playEffect("star_effect_02.mp3"); }
void SoundManager::playstar3() { playEffect("star_effect_03.mp3"); }
void SoundManager::playexchangevalid() { playEffect("ballon_exchange_valid.mp3"); }
void SoundManager::playexchangeinvalid() { playEffect("ballon_exchange_invalid.mp3"); }
void SoundManager::playballoonmodification() { playEffect("balloon_modification.mp3"); }
void SoundManager::playbuypow() { playEffect("buy_pup.mp3"); }
void SoundManager::play_se_aha() { playEffect("se_aha.mp3"); }
void SoundManager::play_se_boo() { playEffect("se_boo.mp3"); }
void SoundManager::play_se_fancy() { playEffect("se_fancy.mp3"); }
// The empty body lets callers treat this voice like the others, without a special case; neither
// the switch nor the engine is touched.
void SoundManager::play_se_funny() {}
void SoundManager::play_se_grrr() { playEffect("se_grrr.mp3"); }
void SoundManager::play_se_hurrah() { playEffect("se_hurrah.mp3"); }
void SoundManager::play_se_lovely() { playEffect("se_lovely.mp3"); }
void SoundManager::play_se_no() { playEffect("se_no.mp3"); }
void SoundManager::play_se_ohlala() { playEffect("se_ohlala.mp3"); }
void SoundManager::play_se_pee_yew() { playEffect("se_pee_yew.mp3"); }
void SoundManager::play_se_uh_uh() { playEffect("se_uh_uh.mp3"); }
void SoundManager::play_se_whoa() { playEffect("se_whoa.mp3"); }
void SoundManager::play_se_yes() { playEffect("se_yes.mp3"); }
void SoundManager::play_se_yippie() { playEffect("se_yippie.mp3"); }
void SoundManager::play_se_yooho() { playEffect("se_yooho.mp3"); }
