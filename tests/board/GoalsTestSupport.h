#pragma once
// Goal tests: recording doubles for the move engine's bursts and gravity pass and for the popups
// that end an attempt, installed on a game scene shown by BoardFixture.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Label.h"
#include "tests/board/BoardTestSupport.h"

namespace kelvara::test {

struct RecordingEngine : MoveEngine, BurstEngine {
    struct Burst {
        GObject* object;
        double delay;
    };
    void globalMoveControl(GameScene& scene) override {
        calls.push_back("search");
        scene.moveList.resize(size_t(movesFound));
    }
    void gravityStart(GameScene&) override { calls.push_back("gravity"); }
    void setSelectObjectBack(GameScene&) override {}
    void playAutomaticMove(GameScene&) override {}
    void loseForWantOfMoves(GameScene&) override { calls.push_back("lose"); }
    void startTargetBoom(GameScene&, GObject& target) override { targetBooms.push_back(&target); }
    bool startBoom(GameScene&, GObject& o, bool, bool, Vec2, double delay, bool) override {
        booms.push_back({&o, delay});
        return true;
    }
    void startSpecialBoom(GameScene&, GObject& o, int, double delay) override { specials.push_back({&o, delay}); }
    void startPointAnim(GameScene& scene, Vec2, int value, int, double delay, bool) override {
        awards.push_back(value);
        scene.addPoint(value, delay);
    }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    int movesFound = 1;
    std::vector<std::string> calls;
    std::vector<GObject*> targetBooms;
    std::vector<Burst> booms, specials;
    std::vector<int> awards;
};

struct RecordingEndPopups : GameEndBanner, GameFinishPopup, FriendsScorePanel {
    // GameEndBanner
    void setLevelComp() override { calls.push_back("banner comp"); }
    void setLevelFail() override { calls.push_back("banner fail"); }
    // GameFinishPopup
    void setLevelComplate(int score, int stars) override {
        calls.push_back("finish comp " + std::to_string(score) + " " + std::to_string(stars));
    }
    void setLevelFail(int level, int moves, int counterType) override {
        calls.push_back("finish fail " + std::to_string(level) + " " + std::to_string(moves) + " " +
                        std::to_string(counterType));
    }
    void setLevelResume() override { calls.push_back("finish resume"); }
    // Both popups open the same way; the call before it says which one.
    void showPopup(Node* from, bool lock) override { calls.push_back(from == nullptr && lock ? "show" : "show?"); }
    void clearScores() override { calls.push_back("clear scores"); }
    std::vector<std::string> calls;
};

class GoalsFixture : public BoardFixture {
protected:
    // Shows the level and installs the doubles; the start banner is not part of these tests.
    GameScene* play(const BoardPicture& p) {
        GameScene* g = playText(levelText(p));
        g->moveEngine = &engine;
        g->burstEngine = &engine;
        g->endBanner = &popups;
        g->finishPopup = &popups;
        g->scorePanel = &popups;
        return g;
    }
    static std::string labelText(GameScene* g, int tag) {
        auto* l = g->header ? g->header->getChildByTag<Label>(tag) : nullptr;
        return l ? l->getString() : "<none>";
    }
    void TearDown() override {
        if (GameScene* g = harness->find<GameScene>({0})) {
            g->moveEngine = nullptr;
            g->burstEngine = nullptr;
            g->endBanner = nullptr;
            g->finishPopup = nullptr;
            g->scorePanel = nullptr;
        }
        BoardFixture::TearDown();
    }
    RecordingEngine engine;
    RecordingEndPopups popups;
};

// An 8 × 8 board of random balloons, a score level that is won at once unless told otherwise.
inline BoardPicture openBoard() {
    BoardPicture p = boardPicture();
    p.rows.assign(8, "........");
    p.leveltype = 3;
    p.targetpoint = 0;
    return p;
}

}  // namespace kelvara::test
