#pragma once
// The weights of the moves of one board for the automatic player of the balancing run: the
// weight of a move's type plus, for each of its cells, the cell's kind, case, clouds, nearness to
// the open targets and the open colour goals. The open goals and targets are found once, for all
// the moves of a search.
#include <vector>

#include "platform/base/Geometry.h"

class GameScene;
class MatchGrid;

class MoveWeigher {
public:
    explicit MoveWeigher(const GameScene& scene);

    // The weight of a move on the board as it stands.
    int weigh(int moveType, const std::vector<platform::Vec2>& cells) const;
    // The weight of a move on the board as the swap of the objects of cells a and b would leave
    // it, without swapping them. `grid` is the board's as it stands; the cells are in its window.
    int weighSwapped(int moveType, const std::vector<platform::Vec2>& cells, platform::Vec2 a, platform::Vec2 b,
                     const MatchGrid& grid) const;

private:
    template <class Board>
    std::vector<platform::Vec2> openTargets(const Board& board) const;
    template <class Board>
    int weighOn(const Board& board, int moveType, const std::vector<platform::Vec2>& cells,
                const std::vector<platform::Vec2>& targets) const;

    const GameScene& scene_;
    bool targetGoalOpen_ = false;
    unsigned long long openColours_ = 0;   // the open goals of the colours (kinds below 64)
    std::vector<platform::Vec2> targets_;  // the counting targets of the board as it stands
};
