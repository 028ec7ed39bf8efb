#include "board/LevelFill.h"

#include <algorithm>
#include <utility>

#include "board/GameLevel.h"

namespace levelfill {

namespace {
int colourOrCode(int code) { return (code >= 0 && code < 120) || (code >= 180 && code < 200) ? code % 20 : code; }

// Enough for any level a designer writes; a search that runs longer proves nothing either way.
constexpr long kMaxSearchSteps = 1'000'000;

// Two values are alike for every later rule when they compare the same whole and reduced
// modulo 20 (the x − 2 neighbour counts by its colour).
std::pair<int, int> likeness(int v) { return {colourOrCode(v), colourOrCode(v % 20)}; }

// One of each kind of value getRandomObject(code) can give.
std::vector<int> distinctChoices(const GameLevel& level, int code) {
    std::vector<int> out;
    std::vector<std::pair<int, int>> seen;
    for (int v : level.getRandomObjectChoices(code))
        if (std::find(seen.begin(), seen.end(), likeness(v)) == seen.end()) {
            seen.push_back(likeness(v));
            out.push_back(v);
        }
    return out;
}
}  // namespace

bool asksForRandomObject(int code) {
    return code == 0 || code == 20 || code == 40 || code == 60 || code == 80 || code == 100 || code == 180;
}

bool isSameType(int a, int b) { return colourOrCode(a) == colourOrCode(b); }

bool rulesHold(const Grid& grid, int x, int y, int v) {
    const int cols = int(grid.size()), rows = int(grid[size_t(x)].size());
    auto at = [&](int cx, int cy) { return grid[size_t(cx)][size_t(cy)]; };
    if (x >= 2 && isSameType(v, at(x - 1, y)) && isSameType(v, at(x - 2, y) % 20)) return false;
    if (y >= 2 && isSameType(v, at(x, y - 1)) && isSameType(v, at(x, y - 2))) return false;
    if (x >= 2 && x + 1 < cols && isSameType(v, at(x - 1, y)) && isSameType(v, at(x + 1, y))) return false;
    if (y >= 2 && y + 1 < rows && isSameType(v, at(x, y - 1)) && isSameType(v, at(x, y + 1))) return false;
    return true;
}

// First what the cells that do not depend on draws decide: a cell that only one kind of value
// fits is as good as fixed for the cells after it, and a cell that none fits ends the question.
// Then a depth-first search over the random cells in the fill's order (column by column, each
// from row 0 down): each tries the values its draws can give and steps back when none fits.
std::string getUnfillableReason(const GameLevel& level) {
    struct Cell {
        int x, y;
        std::vector<int> choices;
        size_t next = 0;  // the choice to try when the search comes back here
    };
    Grid grid = level.lo;
    std::vector<Cell> cells;
    for (int x = 0; x < int(grid.size()); ++x)
        for (int y = 0; y < int(grid[size_t(x)].size()); ++y) {
            const int code = grid[size_t(x)][size_t(y)];
            if (code % 20 != 0) continue;
            if (!asksForRandomObject(code)) grid[size_t(x)][size_t(y)] = GameLevel::kNoObject;
            else cells.push_back({x, y, distinctChoices(level, code)});
        }
    auto never = [](const Cell& c) {
        return "the random fill can never be completed: no value the general table gives fits cell (" +
               std::to_string(c.x) + ", " + std::to_string(c.y) +
               ") without a line of three, whatever the cells before it draw";
    };

    // Drawn cells not yet settled match nothing, which lets the most values fit; the rules see the
    // cells after (x, y), the next in its column and in its row, by their file codes.
    constexpr int kMatchesNothing = -1;
    Grid settled = grid;
    for (const Cell& c : cells) settled[size_t(c.x)][size_t(c.y)] = kMatchesNothing;
    std::vector<bool> isSettled(cells.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = 0; k < cells.size(); ++k) {
            if (isSettled[k]) continue;
            const Cell& c = cells[k];
            std::vector<std::pair<int*, int>> shown;  // (cell, what it held before)
            auto show = [&](int x, int y) {
                if (x >= int(grid.size()) || y >= int(grid[size_t(x)].size())) return;
                int& v = settled[size_t(x)][size_t(y)];
                shown.push_back({&v, v});
                v = grid[size_t(x)][size_t(y)];
            };
            show(c.x + 1, c.y);
            show(c.x, c.y + 1);
            std::vector<int> fitting;
            for (int v : c.choices)
                if (rulesHold(settled, c.x, c.y, v)) fitting.push_back(v);
            for (auto [cell, held] : shown) *cell = held;
            if (fitting.empty()) return never(c);
            if (fitting.size() == 1) {
                settled[size_t(c.x)][size_t(c.y)] = fitting[0];
                isSettled[k] = changed = true;
            }
        }
    }

    long steps = 0;
    size_t deepest = 0;
    size_t at = 0;
    while (at < cells.size()) {
        if (++steps > kMaxSearchSteps) return {};
        Cell& c = cells[at];
        int& value = grid[size_t(c.x)][size_t(c.y)];
        value = level.lo[size_t(c.x)][size_t(c.y)];  // the cell is unvisited while its value is chosen
        while (c.next < c.choices.size() && !rulesHold(grid, c.x, c.y, c.choices[c.next])) ++c.next;
        if (c.next < c.choices.size()) {
            value = c.choices[c.next++];
            if (++at < cells.size()) cells[at].next = 0;
            continue;
        }
        deepest = std::max(deepest, at);
        if (at == 0) return never(cells[deepest]);
        --at;
    }
    return {};
}

}  // namespace levelfill
