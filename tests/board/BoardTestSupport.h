#pragma once
// Board tests: a started application with the game scene registered, and level texts drawn as
// pictures, one character a cell, top row first:
//   '.' random from the general table, '1'-'9' a balloon of that colour, '#' a hole (999),
//   'c' a one-layer cloud (141), 'T' a target (161), 'w' a sinking weight (201),
//   'X' a multiple of 20 no table draws from (-20), '?' a code no object has (145).
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "board/GameScene.h"
#include "tests/app/GameAppFixture.h"
#include "tests/support/LogCapture.h"

namespace kelvara::test {

struct BoardPicture {
    std::vector<std::string> rows;  // top row first
    int gcnt = 20;
    int countertype = 0;
    int leveltype = 2;
    int maxpoint = 1000;
    std::string genp = R"([{"i":"1","p":"1"},{"i":"2","p":"1"},{"i":"3","p":"1"}])";
    // The active window (-1: the whole board) and the starting window.
    int gcminx = -1, gcmaxx = -1, gcminy = -1, gcmaxy = -1, spointx = -1, spointy = -1;
    std::string more;  // further members, each followed by a comma
};

inline int codeOfCell(char c) {
    switch (c) {
        case '#': return 999;
        case 'c': return 141;
        case 'T': return 161;
        case 'w': return 201;
        case 'X': return -20;
        case '?': return 145;
        default: return c >= '1' && c <= '9' ? c - '0' : 0;
    }
}

// The level text of the picture (rows written bottom-up as the file format lists them).
inline std::string levelText(const BoardPicture& p) {
    const int rows = int(p.rows.size()), cols = rows ? int(p.rows[0].size()) : 0;
    auto grid = [&](auto cell) {
        std::string g = "[";
        for (int i = rows - 1; i >= 0; --i) {
            g += "[";
            for (int x = 0; x < cols; ++x) g += std::to_string(cell(p.rows[size_t(i)][size_t(x)])) + (x + 1 < cols ? "," : "");
            g += std::string("]") + (i > 0 ? "," : "");
        }
        return g + "]";
    };
    auto or_ = [](int v, int fallback) { return v < 0 ? fallback : v; };
    const std::string n = std::to_string(cols), m = std::to_string(rows);
    return "{" + p.more + "\"totx\":" + n + ",\"toty\":" + m + ",\"shwx\":" + n + ",\"shwy\":" + m +
           ",\"gcminx\":" + std::to_string(or_(p.gcminx, 0)) + ",\"gcmaxx\":" + std::to_string(or_(p.gcmaxx, cols)) +
           ",\"gcminy\":" + std::to_string(or_(p.gcminy, 0)) + ",\"gcmaxy\":" + std::to_string(or_(p.gcmaxy, rows)) +
           ",\"spointx\":" + std::to_string(or_(p.spointx, or_(p.gcminx, 0))) +
           ",\"spointy\":" + std::to_string(or_(p.spointy, or_(p.gcmaxy, rows))) + ",\"gcnt\":" +
           std::to_string(p.gcnt) + ",\"countertype\":" + std::to_string(p.countertype) + ",\"leveltype\":" +
           std::to_string(p.leveltype) + ",\"maxpoint\":" + std::to_string(p.maxpoint) + ",\"genp\":" + p.genp +
           ",\"botp\":" + p.genp + ",\"lo\":" + grid(codeOfCell) + ",\"ex1\":" + grid([](char) { return 0; }) +
           ",\"ex2\":" + grid([](char) { return 0; }) + "}";
}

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

    GameScene* showGame() {
        showScene(kGameScene);
        return harness->find<GameScene>({0});
    }

    // Missing pictures (the tests bring no art) log a line each; they are kept here.
    LogCapture log;
};

}  // namespace kelvara::test
