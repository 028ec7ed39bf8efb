#pragma once
// Board tests: a started application with the game scene registered, and level texts drawn as
// pictures (tests/support/BoardPicture.h) with these extra cells: 'c' a one-layer cloud (141),
// 'T' a target (161), 'w' a sinking weight (201), 'X' a multiple of 20 no table draws from (-20),
// '?' a code no object has (145).
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "board/GameScene.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LogCapture.h"

namespace kelvara::test {

// Board pictures for these tests: three colours in the tables and a few more cell characters.
inline BoardPicture boardPicture(std::vector<std::string> rows = {}) {
    BoardPicture p;
    p.rows = std::move(rows);
    p.legend = {{'c', 141}, {'T', 161}, {'w', 201}, {'X', -20}, {'?', 145}};
    p.leveltype = 2;
    p.genp = p.botp = {{1, 1}, {2, 1}, {3, 1}};
    return p;
}

inline std::string levelText(const BoardPicture& p) { return p.levelText(); }

// A started application (480 × 320, screen class 2) whose scene kind 4 is the game scene.
class BoardFixture : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        start();
        GameScene::registerScene();
    }

    // Shows the game scene for a level text (mode 1) and returns its layer.
    GameScene* playText(const std::string& text, int mode = 1) {
        app->playMode = mode;
        app->testLevelText = text;
        return showGame();
    }

    // These tests begin play themselves: the scene's start banner stays out of the way.
    GameScene* showGame() {
        showScene(kGameScene);
        GameScene* game = harness->find<GameScene>({0});
        if (game) game->startPopup = nullptr;
        return game;
    }

    // Missing pictures (the tests bring no art) log a line each; they are kept here.
    LogCapture log;
};

}  // namespace kelvara::test
