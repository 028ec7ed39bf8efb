// GameScene: reading the application's level into the scene.
#include "app/GameApp.h"
#include "board/GameScene.h"
#include "platform/base/Log.h"
#include "platform/system/FileUtils.h"

using namespace platform;

namespace {
// The scene's own weights for the automatic player; they differ from a level file's defaults in
// "movePointJokerBomb".
LevelSimSettings sceneWeightDefaults() {
    LevelSimSettings w;
    w.movePointJokerBomb = 45;
    w.moveBombBomb = 55;
    w.moveLineLine = 50;
    return w;
}

// Whether a level can be played, the same for every load of one text. The balancing run loads one
// text for every run, and the check searches every way of filling the board: it runs once.
std::string invalidReasonOf(const GameLevel& level, const std::string& text) {
    static std::string lastText, lastReason;
    if (text.empty() || text != lastText) {
        lastReason = level.getInvalidReason();
        lastText = text;
    }
    return lastReason;
}
}  // namespace

void GameScene::loadLevel() {
    gameLevel = std::make_unique<GameLevel>();
    gameLevel->init();
    GameApp* app = GameApp::getInstance();
    playMode = app ? app->playMode : 0;
    weights = sceneWeightDefaults();
    speed = 1;
    tampered = false;
    refusedReason.clear();

    if (playMode == 0) {
        const int number = app ? app->selectedLevel : 0;
        if (app) app->fluryLogEvent("START_LEVEL" + std::to_string(number));
        const std::string file = app ? app->levelFileName : std::string();
        const std::string text = FileUtils::getInstance().getStringFromFile(file, nullptr, GameLevel::kMaxFileBytes);
        if (!GameLevel::checkIntegrity(text)) {
            tampered = true;
            KERROR("level file \"%s\" fails its integrity check; the level is left 3 s after the scene shows",
                   file.c_str());
        }
        gameLevel->LoadLevel(text.c_str());
        refusedReason = gameLevel->getInvalidReason();
    } else {
        static const std::string none;
        const std::string& text = app ? app->testLevelText : none;
        gameLevel->LoadLevel(text.c_str());
        refusedReason = invalidReasonOf(*gameLevel, text);
    }
    // Only the balancing run reads the "simset"; it checks what it reads before the first run.
    if (playMode == 2 && refusedReason.empty()) refusedReason = gameLevel->getBalanceInvalidReason();
    if (playMode == 2 && refusedReason.empty()) {
        weights = gameLevel->simset;
        weights.speed = gameLevel->getBalanceSpeed();
        speed = float(weights.speed);
        refusedReason = getBalancePrefixProblem();
    }

    const GameLevel& l = *gameLevel;
    columns = int(l.totx);
    rows = int(l.toty);
    shwx = int(l.shwx);
    shwy = int(l.shwy);
    sftx = int(l.sftx);
    sfty = int(l.sfty);
    spointx = int(l.spointx);
    spointy = int(l.spointy);
    epointy = l.epointy;
    gcminx = l.gcminx;
    gcmaxx = l.gcmaxx;
    gcminy = l.gcminy;
    gcmaxy = l.gcmaxy;
    countertype = l.countertype;
    tcount = l.tcount;
    tcount1 = l.tcount1;
    tcount2 = l.tcount2;
    tcount3 = l.tcount3;
    tratio1 = l.tratio1;
    tratio1_1 = l.tratio1_1;
    tratio1_2 = l.tratio1_2;
    tratio1_3 = l.tratio1_3;
    tratio2 = l.tratio2;
    tratio2_1 = l.tratio2_1;
    tratio2_2 = l.tratio2_2;
    tratio2_3 = l.tratio2_3;
    tratio3 = l.tratio3;
    maxpoint = l.maxpoint;
    starPercents = GameLevel::kStarPercents;
    flag1 = l.flag1;
    flag2 = l.flag2;
    leveltype = l.leveltype;
    targetpoint = l.targetpoint;
    collectobject = l.collectobject;

    // Extras bought for the next level go into its budget. A level that is refused or left at once
    // is not played, so the extras stay stored for the next one.
    if (app && refusedReason.empty() && !tampered) {
        if (countertype == 0) {
            gameLevel->gcnt += app->user.extraStep;
            app->user.extraStep = 0;
        } else if (countertype == 1) {
            gameLevel->gcnt += app->user.extraTime;
            app->user.extraTime = 0;
        }
    }
    startCounter = gameLevel->gcnt;
    gameCounter = playMode == 2 ? weights.maxstep : gameLevel->gcnt;

    gameLevel->initRandomObjects();
    gameLevel->initRandomObjectsUp();
    gameLevel->initRandomObjectsLeft();
    gameLevel->initRandomObjectsRight();
    gameLevel->initRandomBottomObjects();
}
