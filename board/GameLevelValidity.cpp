// Which loaded levels can be played. The reader accepts anything; these rules refuse, with a
// sentence naming the problem, the levels on which the board or the draws would go wrong:
// - text that is not a JSON object, a board side outside 1..kMaxBoardSide;
// - a grid ("lo" always, "ex1"/"ex2" when given) that is not "toty" rows of "totx" values;
// - an active window, or the window after the starting shift, not inside the board;
// - a general or bottom table without entries, or without any balloon colour (the colour pool
//   every coloured band base draws from would be empty);
// - kind 0 in the general table, or a band base without colour (120, 140, 160, 200, 220, 240) in
//   "lo": the random fill turns them into 0, which the board construction reads as no object;
// - "maxpoint" not above 0 (the score ring and the stars divide by it);
// - random cells that no run of draws can fill without a line of three.
// The balancing run adds the "simset" values only it reads: a "speed" it can divide its
// durations by. The board construction, which does the fill, still checks that no cell is left
// without object.
#include <string>

#include "board/GameLevel.h"
#include "board/LevelFill.h"
#include "board/LevelJson.h"

namespace {
std::string num(float v) { return leveljson::wholeText(v); }

bool hasColour(const std::vector<LevelEntry>& table) {
    for (const LevelEntry& e : table)
        if (e.i >= 0 && e.i < 20) return true;
    return false;
}

std::string tableProblem(const std::vector<LevelEntry>& table, const char* what) {
    if (table.empty()) return std::string("the ") + what + " is empty";
    if (!hasColour(table)) return std::string("the ") + what + " has no balloon colour (kinds 0 to 19)";
    return {};
}

bool inside(float min, float max, float side) { return min >= 0 && min < max && max <= side; }

bool isColourlessBandBase(int code) {
    return code == 120 || code == 140 || code == 160 || code == 200 || code == 220 || code == 240;
}
}  // namespace

std::string GameLevel::getInvalidReason() const {
    if (!readProblem_.empty()) return readProblem_;

    const std::string board = num(totx) + " by " + num(toty) + " board";
    if (!inside(gcminx, gcmaxx, totx) || !inside(gcminy, gcmaxy, toty))
        return "the active window (columns " + num(gcminx) + " to " + num(gcmaxx) + ", rows " + num(gcminy) +
               " to " + num(gcmaxy) + ") is not inside the " + board;

    // The board construction shifts the window by these when either is positive.
    const float dx = spointx - gcminx, dy = gcmaxy - spointy;
    if ((dx > 0 || dy > 0) && (!inside(gcminx + dx, gcmaxx + dx, totx) || !inside(gcminy - dy, gcmaxy - dy, toty)))
        return "the starting window (\"spointx\" " + num(spointx) + ", \"spointy\" " + num(spointy) +
               ") moves the active window off the " + board;

    for (size_t x = 0; x < lo.size(); ++x)
        for (size_t y = 0; y < lo[x].size(); ++y)
            if (isColourlessBandBase(lo[x][y]))
                return "\"lo\" holds " + std::to_string(lo[x][y]) + " at column " + std::to_string(x) + ", row " +
                       std::to_string(y) + ": a band base without colour leaves its cell empty";

    if (std::string p = tableProblem(genp, "general table \"genp\""); !p.empty()) return p;
    for (const LevelEntry& e : genp)
        if (e.i == 0)
            return "the general table \"genp\" holds kind 0, which leaves its cell empty when the board is "
                   "filled (its balloon colours start at 1)";
    if (std::string p = tableProblem(botp, "bottom table \"botp\""); !p.empty()) return p;

    if (maxpoint <= 0) return "\"maxpoint\" is " + std::to_string(maxpoint) + "; it must be above 0";

    GameLevel drawing(*this);
    drawing.initRandomObjects();
    return levelfill::getUnfillableReason(drawing);
}

std::string GameLevel::getBalanceInvalidReason() const {
    const int speed = getBalanceSpeed();
    if (speed < 1 || speed > kMaxBalanceSpeed)
        return "the \"simset\" \"speed\" is " + std::to_string(simset.speed) + "; the balancing run plays at 1 to " +
               std::to_string(kMaxBalanceSpeed) + " (0 or none plays at 1)";
    return {};
}
