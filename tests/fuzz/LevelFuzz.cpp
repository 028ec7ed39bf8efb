// Level files: read, validity, pools and draws, and signing. The reading is a function of the text
// alone; a text the signer accepts verifies, and its signed form reads as the same level.
#include <algorithm>

#include "board/GameLevel.h"
#include "platform/base/Random.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/levels/LevelSigner.h"

namespace {

constexpr const char* kSalt = "fuzz-level-salt-23-char";

bool sameEntries(const std::vector<LevelEntry>& a, const std::vector<LevelEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LevelEntry& x, const LevelEntry& y) { return x.i == y.i && x.p == y.p; });
}

bool sameLevel(const GameLevel& a, const GameLevel& b) {
    return a.totx == b.totx && a.toty == b.toty && a.shwx == b.shwx && a.shwy == b.shwy && a.gcminx == b.gcminx &&
           a.gcmaxx == b.gcmaxx && a.gcminy == b.gcminy && a.gcmaxy == b.gcmaxy && a.spointx == b.spointx &&
           a.spointy == b.spointy && a.epointy == b.epointy && a.lo == b.lo && a.ex1 == b.ex1 && a.ex2 == b.ex2 &&
           a.gcnt == b.gcnt && a.countertype == b.countertype && a.leveltype == b.leveltype &&
           a.targetpoint == b.targetpoint && a.maxpoint == b.maxpoint && a.powupp == b.powupp &&
           sameEntries(a.collectobject, b.collectobject) && sameEntries(a.genp, b.genp) &&
           sameEntries(a.botp, b.botp) && sameEntries(a.topp, b.topp) && sameEntries(a.leftp, b.leftp) &&
           sameEntries(a.rightp, b.rightp) && a.hasSimset == b.hasSimset && a.simset.speed == b.simset.speed &&
           a.simset.maxstep == b.simset.maxstep && a.getInvalidReason() == b.getInvalidReason();
}

bool contains(const std::vector<int>& choices, int v) { return std::find(choices.begin(), choices.end(), v) != choices.end(); }

// Draws of a playable level stay among the values its pools can give.
void drawFrom(GameLevel& level) {
    level.initRandomObjects();
    level.initRandomBottomObjects();
    level.initRandomObjectsUp();
    level.initRandomObjectsLeft();
    level.initRandomObjectsRight();
    const std::vector<int> general = level.getRandomObjectChoices(0);
    for (int i = 0; i < 16; ++i) {
        FUZZ_CHECK(contains(general, level.getRandomObject(0)));
        level.getRandomObjectBottom();
        level.getRandomObjectUp();
        level.getRandomObjectLeft();
        level.getRandomObjectRight();
    }
    for (int code : {20, 40, 60, 80, 100, 180}) FUZZ_CHECK(contains(level.getRandomObjectChoices(code), level.getRandomObject(code)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    // The reader takes a C string: the text ends at its first NUL for every step alike.
    std::string text = fuzz::text(data, size);
    text.resize(std::min(text.size(), text.find('\0')));
    platform::seedRandom(1);

    GameLevel level;
    level.LoadLevel(text.c_str());
    GameLevel again;
    again.LoadLevel(text.c_str());
    FUZZ_CHECK(sameLevel(level, again));
    const bool playable = level.getInvalidReason().empty();
    level.getBalanceInvalidReason();
    if (playable) drawFrom(level);

    // The integrity check of any text, and the signer's promise for the texts it signs.
    GameLevel::checkIntegrity(text, kSalt);
    std::string signedText;
    const LevelReport signedReport = signLevelText(text, kSalt, signedText);
    if (signedReport.status == LevelStatus::Ok) {
        FUZZ_CHECK(GameLevel::checkIntegrity(signedText, kSalt));
        FUZZ_CHECK(verifyLevelText(signedText, kSalt).status == LevelStatus::Ok);
        GameLevel signedLevel;
        signedLevel.LoadLevel(signedText.c_str());
        // The signer signs only a text that is a level as written, and the signed level is that one.
        FUZZ_CHECK(playable);
        FUZZ_CHECK(sameLevel(again, signedLevel));
    }
    return 0;
}
