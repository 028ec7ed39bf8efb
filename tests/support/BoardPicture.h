#pragma once
// Board fixtures as pictures in text: one character a cell, rows top to bottom as the board shows
// them, turned into a level text (which lists rows bottom-up). A test then shows the board it is about.
//
// Default legend: '1'..'9' normal balloons of that colour, '0' colour 0, '.' a random draw from the
// general table, '#' a hole (999). Anything else must be given in `legend` (character → kind code),
// e.g. {'H', 23} for a horizontal rocket of colour 3 or {'c', 141} for a one-layer cloud.
#include <map>
#include <string>
#include <vector>

namespace kelvara::test {

struct BoardPicture {
    std::vector<std::string> rows;      // the "lo" grid, top row first
    std::map<char, int> legend;         // extra characters
    std::vector<std::string> cases;     // optional: '1' wooden, '2' iron, anything else none
    std::vector<std::string> padlocks;  // optional: 'L' padlock, anything else none

    int gcnt = 20;
    int countertype = 0;
    int leveltype = 3;
    int targetpoint = 100000;
    int maxpoint = 1000;
    std::vector<std::pair<int, int>> genp{{1, 25}, {2, 25}, {3, 25}, {4, 25}};  // {kind, weight}
    std::vector<std::pair<int, int>> botp{{1, 25}, {2, 25}, {3, 25}, {4, 25}};
    std::vector<std::pair<int, int>> topp, leftp, rightp, collect;
    // Further top-level members, written as they stand (e.g. {"sfty", "2"} or {"simset", "{...}"}).
    std::map<std::string, std::string> extra;

    // The level text; the active window is the whole board unless `extra` says otherwise.
    std::string levelText() const;
    // The kind code the picture gives at (column x, row y), row 0 on top.
    int codeAt(int x, int y) const;
};

}  // namespace kelvara::test
