// GameScene: drawing the random cells of the level's grid.
#include "board/GameScene.h"

namespace {
// Codes that ask for a random object: a draw from the general table (0) or that kind in a colour.
bool asksForRandomObject(int code) {
    return code == 0 || code == 20 || code == 40 || code == 60 || code == 80 || code == 100 || code == 180;
}

// Enough for any pool that offers a third colour class besides the two a cell can be forbidden;
// a pool that cannot meet the rules leaves the cell empty instead of drawing for ever.
constexpr int kMaxDraws = 1000;

int colourOrCode(int code) { return (code >= 0 && code < 120) || (code >= 180 && code < 200) ? code % 20 : code; }
}  // namespace

bool GameScene::isSameType(int a, int b) { return colourOrCode(a) == colourOrCode(b); }

std::vector<std::vector<int>> GameScene::fillBalloon() {
    std::vector<std::vector<int>> grid = gameLevel ? gameLevel->lo : std::vector<std::vector<int>>();
    const int cols = int(grid.size());
    for (int x = 0; x < cols; ++x) {
        std::vector<int>& column = grid[size_t(x)];
        const int rowsHere = int(column.size());
        for (int y = 0; y < rowsHere; ++y) {
            const int code = column[size_t(y)];
            if (code % 20 != 0) continue;
            if (!asksForRandomObject(code)) {
                column[size_t(y)] = GameLevel::kNoObject;  // a band base without colour draws nothing
                continue;
            }
            // Unvisited cells still hold their file codes; the x − 2 neighbour counts by its colour.
            auto rulesHold = [&](int v) {
                auto at = [&](int cx, int cy) { return grid[size_t(cx)][size_t(cy)]; };
                if (x >= 2 && isSameType(v, at(x - 1, y)) && isSameType(v, at(x - 2, y) % 20)) return false;
                if (y >= 2 && isSameType(v, at(x, y - 1)) && isSameType(v, at(x, y - 2))) return false;
                if (x >= 2 && x + 1 < cols && isSameType(v, at(x - 1, y)) && isSameType(v, at(x + 1, y))) return false;
                if (y >= 2 && y + 1 < rowsHere && isSameType(v, at(x, y - 1)) && isSameType(v, at(x, y + 1)))
                    return false;
                return true;
            };
            int drawn = GameLevel::kNoObject;
            bool found = false;
            for (int draw = 0; draw < kMaxDraws && !found; ++draw) {
                drawn = gameLevel->getRandomObject(code);
                found = rulesHold(drawn);
            }
            if (!found) {
                drawn = GameLevel::kNoObject;
                if (refusedReason.empty())
                    refusedReason = "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                                    std::to_string(kMaxDraws) +
                                    " draws from the level's tables all make a line of three there";
            }
            column[size_t(y)] = drawn;
        }
    }
    return grid;
}
