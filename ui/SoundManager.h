#pragma once
// One static operation per sound event of the game. Effects play once when the effects switch
// is on; the two background tracks loop when the music switch is on. Callers decide when.
#include <string>

class SoundManager {
public:
    // The file of background track 1 or 2 on this platform (".ogg" on Android, ".mp3" elsewhere).
    static std::string trackFile(int track);

    static void playBg1();
    static void playBg2();

    static void playallbuttonclick();
    static void playpopupopen();
    static void playpopupclose();
    static void playstartpopupopen();
    static void playstartpopupclose();
    static void playballooncrush1();
    static void playballooncrush2();
    static void playballooncrush3();
    static void playballooncrush4();
    static void playballooncrush5();
    static void playrocketanimation();
    static void playrocketcreation();
    static void playbombanimation();
    static void playbombcreation();
    static void playjokercreation();
    static void playrocketbomb();
    static void playbombbomb();
    static void playrocketrocket();
    static void playjokerjoker();
    static void playtargetcollect();
    static void playcrashsteel();
    static void playcrashwood();
    static void playcloudanimation();
    static void playcloudcreation();
    static void playlock();
    static void playunlock();
    static void playkeyrelease();
    static void playheliuminf();
    static void playheliumdef();
    static void playheliumrelease();
    static void playlevelfail();
    static void playlevelsuccessful();
    static void playconfetti();
    static void playpointcounter();
    static void playstar1();
    static void playstar2();
    static void playstar3();
    static void playexchangevalid();
    static void playexchangeinvalid();
    static void playballoonmodification();
    static void playbuypow();
    static void play_se_aha();
    static void play_se_boo();
    static void play_se_fancy();
    // Plays nothing: the voice has no recording.
    static void play_se_funny();
    static void play_se_grrr();
    static void play_se_hurrah();
    static void play_se_lovely();
    static void play_se_no();
    static void play_se_ohlala();
    static void play_se_pee_yew();
    static void play_se_uh_uh();
    static void play_se_whoa();
    static void play_se_yes();
    static void play_se_yippie();
    static void play_se_yooho();
};
