// GameScene: drawing the random cells of the level's grid.
#include <algorithm>

#include "board/GameScene.h"
#include "board/LevelFill.h"

// Replaces the random cells of the level's grid with drawn values that keep the levelfill rules.
// fillBalloon works on a copy, column by column, so the level itself keeps its codes. If no value
// fits a cell it notes the reason and returns the grid unfinished, so callers must look at
// refusedReason before using the result.
bool GameScene::isSameType(int a, int b) { return levelfill::isSameType(a, b); }

std::vector<std::vector<int>> GameScene::fillBalloon() {
    std::vector<std::vector<int>> grid = gameLevel ? gameLevel->lo : std::vector<std::vector<int>>();
    for (int x = 0; x < int(grid.size()); ++x) {
        std::vector<int>& column = grid[size_t(x)];
        for (int y = 0; y < int(column.size()); ++y) {
            const int code = column[size_t(y)];
            // Multiples of 20 ask for a draw: 40 goes on, while 41 is kept as it stands.
            if (code % 20 != 0) continue;
            if (!levelfill::asksForRandomObject(code)) {
                column[size_t(y)] = GameLevel::kNoObject;  // a band base without colour draws nothing
                continue;
            }
            // Holds the grid by reference, so each test sees the cells settled so far.
            auto fits = [&](int v) { return levelfill::rulesHold(grid, x, y, v); };
            int drawn = gameLevel->getRandomObject(code);
            if (!fits(drawn)) {
                // Drawing on is worth it only while some value the tables give fits here.
                const std::vector<int> choices = gameLevel->getRandomObjectChoices(code);
                if (std::none_of(choices.begin(), choices.end(), fits)) {
                    column[size_t(y)] = GameLevel::kNoObject;
                    if (refusedReason.empty())
                        refusedReason = "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                        "): no value the level's tables give there avoids a line of three";
                    return grid;
                }
                // Ends because at least one listed choice fits, provided that getRandomObject can
                // return it.
                do drawn = gameLevel->getRandomObject(code);
                while (!fits(drawn));
            }
            column[size_t(y)] = drawn;
        }
    }
    return grid;
}
