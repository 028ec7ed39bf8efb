// Reading a level file into the definition. The order of the steps is fixed: the grids are sized
// from the scalars read before them.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameLevel.h"
#include "board/LevelJson.h"

using leveljson::element;
using leveljson::length;
using leveljson::member;

namespace {
// A missing member reads as 0, so callers that need another default must apply it afterwards.
int intOf(const Json::Value& root, const char* name) { return leveljson::toInt(member(root, name)); }

// Table numbers are decimal texts; entries of weight 0 are left out.
std::vector<LevelEntry> readWeightedTable(const Json::Value& root, const char* name) {
    std::vector<LevelEntry> table;
    const Json::Value& list = member(root, name);
    for (unsigned k = 0; k < length(list); ++k) {
        const Json::Value& e = element(list, k);
        LevelEntry entry{leveljson::digitsToInt(member(e, "i")), leveljson::digitsToInt(member(e, "p"))};
        // Negative weights are dropped along with 0, so a table can end up empty although the file
        // lists entries.
        if (entry.p > 0) table.push_back(entry);
    }
    return table;
}

// Overwrites every setting, so a "simset" that names only "speed" leaves the move weights and
// "maxstep" at 0 instead of their defaults.
void readSimset(const Json::Value& s, LevelSimSettings& out) {
    out.movePointJokerJoker = intOf(s, "movePointJokerJoker");
    out.movePointJokerLine = intOf(s, "movePointJokerLine");
    out.movePointBombLine = intOf(s, "movePointBombLine");
    out.moveBombBomb = intOf(s, "moveBombBomb");
    out.moveLineLine = intOf(s, "moveLineLine");
    out.movePoint5joker = intOf(s, "movePoint5joker");
    out.movePoint5bomb = intOf(s, "movePoint5bomb");
    out.movePointJokerBomb = intOf(s, "movePointJokerBomb");
    out.movePoint4 = intOf(s, "movePoint4");
    out.movePointJoker = intOf(s, "movePointJoker");
    out.movePoint3 = intOf(s, "movePoint3");
    out.movePointObjectNormal = intOf(s, "movePointObjectNormal");
    out.movePointObjectLine = intOf(s, "movePointObjectLine");
    out.movePointObjectBomb = intOf(s, "movePointObjectBomb");
    out.movePointObjectHelium = intOf(s, "movePointObjectHelium");
    out.movePointObjectKey = intOf(s, "movePointObjectKey");
    out.movePointObjectLock = intOf(s, "movePointObjectLock");
    out.movePointObjectAroundCloud = intOf(s, "movePointObjectAroundCloud");
    out.movePointMaxNearEffectY = intOf(s, "movePointMaxNearEffectY");
    out.movePointDeltaNearEffectX = intOf(s, "movePointDeltaNearEffectX");
    out.movePointMaxNearEffectX = intOf(s, "movePointMaxNearEffectX");
    out.movePointDeltaNearEffectY = intOf(s, "movePointDeltaNearEffectY");
    out.maxstep = intOf(s, "maxstep");
    out.iterationcount = intOf(s, "iterationcount");
    out.isdumy = intOf(s, "isdumy");
    out.speed = intOf(s, "speed");
    out.name = leveljson::toString(member(s, "name"));
}
}  // namespace

// Resets the definition, reads scalars, then grids, then tables, and records the first obstacle in
// readProblem_ instead of failing. The pools are not touched here and must be rebuilt after each
// load.
void GameLevel::LoadLevel(const char* text) {
    // The balancing run loads one text for every run: the last text read is kept as it was read.
    static struct {
        // Static, so shared by every GameLevel object: a second object loading the same text also
        // gets the stored result.
        std::string text;
        LevelDefinition definition;
        std::string problem;
    } last;
    // A second load starts from nothing; the "simset" defaults belong to init().
    LevelSimSettings keptSimset = std::move(simset);
    // Null and empty texts skip the shortcut. Before the first successful load last.text is empty,
    // so an empty text would otherwise match it and come back as a blank level with no problem
    // recorded.
    if (text && *text && last.text == text) {
        // The cast limits the assignment to the base part, so the pools of this object survive it.
        static_cast<LevelDefinition&>(*this) = last.definition;
        // The stored definition carries the simset of the object that first read the text. When
        // the file had none, this object's own values must be put back.
        if (!hasSimset) simset = std::move(keptSimset);
        readProblem_ = last.problem;
        return;
    }
    static_cast<LevelDefinition&>(*this) = LevelDefinition();
    simset = std::move(keptSimset);
    readProblem_.clear();

    Json::Value root;
    std::string error;
    if (!leveljson::parse(text ? text : "", root, error)) {
        readProblem_ = "the level text is not JSON (" + error + ")";
        // The early returns leave the stored text and definition alone, so an unreadable text does
        // not displace the last one that was read.
        return;
    }
    if (!root.isObject()) {
        readProblem_ = "the level text is not a JSON object";
        return;
    }

    totx = readCells(root, "totx");
    toty = readCells(root, "toty");
    shwx = readCells(root, "shwx");
    shwy = readCells(root, "shwy");
    gcminx = readCells(root, "gcminx");
    gcmaxx = readCells(root, "gcmaxx");
    gcminy = readCells(root, "gcminy");
    gcmaxy = readCells(root, "gcmaxy");
    sftx = readCells(root, "sftx");
    sfty = readCells(root, "sfty");
    spointx = readCells(root, "spointx");
    spointy = readCells(root, "spointy");
    epointy = intOf(root, "epointy");
    gcnt = intOf(root, "gcnt");
    countertype = intOf(root, "countertype");
    leveltype = intOf(root, "leveltype");
    tcount = intOf(root, "tcount");
    tcount1 = intOf(root, "tcount1");
    tcount2 = intOf(root, "tcount2");
    tcount3 = intOf(root, "tcount3");
    tratio1 = intOf(root, "tratio1");
    tratio1_1 = intOf(root, "tratio1_1");
    tratio1_2 = intOf(root, "tratio1_2");
    tratio1_3 = intOf(root, "tratio1_3");
    tratio2 = intOf(root, "tratio2");
    tratio2_1 = intOf(root, "tratio2_1");
    tratio2_2 = intOf(root, "tratio2_2");
    tratio2_3 = intOf(root, "tratio2_3");
    tratio3 = intOf(root, "tratio3");
    targetpoint = intOf(root, "targetpoint");
    maxpoint = intOf(root, "maxpoint");
    flag1 = intOf(root, "flag1");
    flag2 = intOf(root, "flag2");
    // 0 also stands for a missing flag here. Both cases become 1, and other values pass unchanged.
    if (flag1 == 0) flag1 = 1;
    if (flag2 == 0) flag2 = 1;

    const Json::Value& sim = member(root, "simset");
    // An explicit null counts as no "simset", so the values kept from before the load remain.
    hasSimset = !sim.isNull();
    if (hasSimset) readSimset(sim, simset);

    // Needs "totx" and "toty" only from the JSON. If the sides are refused the grids stay empty,
    // but the tables below are still read.
    readGrids(root);

    genp = readWeightedTable(root, "genp");
    botp = readWeightedTable(root, "botp");
    topp = readWeightedTable(root, "topp");
    leftp = readWeightedTable(root, "leftp");
    rightp = readWeightedTable(root, "rightp");
    const Json::Value& powerUps = member(root, "powupp");
    for (unsigned k = 0; k < length(powerUps); ++k)
        powupp.push_back(leveljson::digitsToInt(member(element(powerUps, k), "i")));
    const Json::Value& goals = member(root, "collectobject");
    for (unsigned k = 0; k < length(goals); ++k) {
        const Json::Value& e = element(goals, k);
        // Goals keep entries with count 0, unlike the weighted tables, so positions match the
        // file's list.
        collectobject.push_back({leveljson::digitsToInt(member(e, "i")), leveljson::digitsToInt(member(e, "p"))});
    }
    last.text = text;
    // Copies only the LevelDefinition part of this object. The problem text is stored beside it,
    // so a repeated load of a faulty level is refused for the same reason.
    last.definition = *this;
    last.problem = readProblem_;
}

void GameLevel::noteProblem(std::string problem) {
    // Later problems are discarded, so the order of the reading steps decides which one is
    // reported.
    if (readProblem_.empty()) readProblem_ = std::move(problem);
}

float GameLevel::readCells(const Json::Value& root, const char* name) {
    // Kept as a double until the range has been checked. A value of 20000000 is noted as a problem
    // and then held as 16777216.
    const double cells = leveljson::toWhole(member(root, name));
    if (std::fabs(cells) > kMaxCellValue)
        noteProblem("\"" + std::string(name) + "\" is " + leveljson::wholeText(cells) +
                    "; board and window members lie within " + leveljson::wholeText(-kMaxCellValue) + " to " +
                    leveljson::wholeText(kMaxCellValue) + " cells");
    return float(std::clamp(cells, -kMaxCellValue, kMaxCellValue));
}

// The file lists rows bottom up: file row i is board row R - 1 - i for an array of R rows. Values
// that fall outside "totx" × "toty" are dropped and the mismatch is recorded; "ex1" and "ex2" may
// be left out (no cases, no padlocks), "lo" may not.
void GameLevel::readGrids(const Json::Value& root) {
    // The sides as the file writes them, so that the refusal names what the file holds.
    const double writtenColumns = leveljson::toWhole(member(root, "totx"));
    const double writtenRows = leveljson::toWhole(member(root, "toty"));
    // Checked before any conversion to int or allocation, so a huge side cannot request a huge
    // grid. Sides of 1 and 64 are accepted.
    if (writtenColumns < 1 || writtenRows < 1 || writtenColumns > kMaxBoardSide || writtenRows > kMaxBoardSide) {
        // Assigned directly rather than through noteProblem, so this message replaces an earlier
        // one: a "totx" of 20000000 is already noted by readCells, but the board size is what gets
        // reported.
        readProblem_ = "the board of \"totx\" " + leveljson::wholeText(writtenColumns) + " by \"toty\" " +
                       leveljson::wholeText(writtenRows) + " cells is outside 1 to " + std::to_string(kMaxBoardSide) +
                       " cells a side";
        return;
    }
    const int columns = int(writtenColumns), rows = int(writtenRows);
    // Every cell starts at 0 or without a padlock, which is what remains wherever the file gives
    // too few rows or values.
    lo.assign(columns, std::vector<int>(rows, 0));
    ex1.assign(columns, std::vector<int>(rows, 0));
    ex2.assign(columns, std::vector<bool>(rows, false));

    // Shared walk over one grid. A wrong number of rows or values is noted but does not stop the
    // reading, and the write callback only receives cells inside the board.
    auto read = [&](const char* name, bool required, auto write) {
        const Json::Value& grid = member(root, name);
        if (grid.isNull() && !required) return;
        const std::string quoted = std::string("\"") + name + "\"";
        if (!grid.isArray()) {
            noteProblem(quoted + " is not an array of rows");
            return;
        }
        const int fileRows = int(grid.size());
        if (fileRows != rows)
            noteProblem(quoted + " has " + std::to_string(fileRows) + " rows, \"toty\" is " + std::to_string(rows));
        for (int i = 0; i < fileRows; ++i) {
            const Json::Value& line = element(grid, unsigned(i));
            const int values = int(length(line));
            const std::string where = quoted + " row " + std::to_string(i + 1) + " from the bottom";
            if (!line.isArray()) noteProblem(where + " is not an array of values");
            else if (values != columns)
                noteProblem(where + " has " + std::to_string(values) + " values, \"totx\" is " + std::to_string(columns));
            // Counts from the array's own length, not from "toty". With 11 file rows on a board of
            // 9, file rows 0 and 1 map to 10 and 9 and are skipped, and file row 2 lands on board
            // row 8. With 7 file rows, board rows 7 and 8 stay at their initial values.
            const int y = fileRows - 1 - i;
            if (y >= rows) continue;
            // Both bounds are needed: a short line ends early and a long one is cut at the last
            // column.
            for (int x = 0; x < values && x < columns; ++x) write(x, y, leveljson::toInt(element(line, unsigned(x))));
        }
    };
    read("lo", true, [this](int x, int y, int v) { lo[x][y] = v; });
    read("ex1", false, [this](int x, int y, int v) { ex1[x][y] = v; });
    // Only the value 1 sets a padlock; other numbers read as none.
    read("ex2", false, [this](int x, int y, int v) { ex2[x][y] = v == 1; });
}
