#pragma once
// One level definition read from a level file ("level%d.fml"): board size and active window, the
// initial grid with its cases and padlocks, goals, budget, star scale, power-ups, the weighted
// tables new objects are drawn from and the automatic player's settings.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Json {
class Value;
}

// One entry of a random table ("i" kind code, "p" weight) or of the collecting goals ("i" kind,
// "p" count).
struct LevelEntry {
    int i = 0;
    int p = 0;
};

// The automatic player's move weights and the balancing settings ("simset").
struct LevelSimSettings {
    int movePointJokerJoker = 100;
    int movePointJokerLine = 90;
    int movePointBombLine = 80;
    // The file format gives these two no default; the scene's own defaults are used.
    int moveBombBomb = 55;
    int moveLineLine = 50;
    int movePoint5joker = 70;
    int movePoint5bomb = 60;
    int movePointJokerBomb = 50;
    int movePoint4 = 40;
    int movePointJoker = 30;
    int movePoint3 = 20;
    int movePointObjectNormal = 0;
    int movePointObjectLine = 15;
    int movePointObjectBomb = 25;
    int movePointObjectHelium = 35;
    int movePointObjectKey = 35;
    int movePointObjectLock = 35;
    int movePointObjectAroundCloud = 35;
    int movePointMaxNearEffectY = 35;
    int movePointDeltaNearEffectX = 5;
    int movePointMaxNearEffectX = 5;
    int movePointDeltaNearEffectY = 1;
    int maxstep = 100;
    int iterationcount = 1;
    int isdumy = 0;
    int speed = 1;
    std::string name;
};

// Kind codes, each repeated by its weight. Held as runs so a large weight costs no memory; entry k
// is the code whose run covers k, exactly as in the list written out.
class LevelPool {
public:
    void clear();
    void add(int code, int count);
    int64_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The codes a draw can give, each once, in list order. a draw gives r below 2^31, so in a
    // list longer than that only the entries before 2^31 are ever drawn.
    const std::vector<int>& codes() const { return codes_; }
    // Entry `index` (0 ≤ index < size()) of the written-out list.
    int at(int64_t index) const;
    // Entry (r mod size()) for the next value r of the game's generator. The pool must not be empty.
    int draw() const;

private:
    std::vector<std::pair<int64_t, int>> runs_;  // (end of the run, code), ends ascending
    std::vector<int> codes_;                     // kept as the runs are added
    int64_t size_ = 0;
};

// What a level file says, as read. GameLevel adds the pools and the draws.
struct LevelDefinition {
    // --- board and window, in cells ---
    float totx = 0, toty = 0;
    float shwx = 0, shwy = 0;
    float gcminx = 0, gcmaxx = 0, gcminy = 0, gcmaxy = 0;
    float sftx = 0, sfty = 0;
    float spointx = 0, spointy = 0;
    int epointy = 0;

    // Grids indexed [column][row], row 0 at the top; "totx" × "toty" cells once loaded.
    std::vector<std::vector<int>> lo;    // kind codes
    std::vector<std::vector<int>> ex1;   // case: 1 wooden, 2 iron, 0 or -1 none
    std::vector<std::vector<bool>> ex2;  // padlock

    // --- counter, goals and scoring ---
    int gcnt = 0;
    int countertype = 0;
    int leveltype = 0;
    int tcount = 0, tcount1 = 0, tcount2 = 0, tcount3 = 0;
    int tratio1 = 0, tratio1_1 = 0, tratio1_2 = 0, tratio1_3 = 0;
    int tratio2 = 0, tratio2_1 = 0, tratio2_2 = 0, tratio2_3 = 0;
    int tratio3 = 0;
    int targetpoint = 0;
    int maxpoint = 0;
    int flag1 = 1, flag2 = 1;
    std::vector<LevelEntry> collectobject;
    std::vector<int> powupp;

    // --- random tables, entries of weight 0 left out ---
    std::vector<LevelEntry> genp, botp, topp, leftp, rightp;

    // "simset" present in the file; without it `simset` keeps the defaults.
    bool hasSimset = false;
    LevelSimSettings simset;
};

class GameLevel : public LevelDefinition {
public:
    // Draw results with a meaning of their own.
    static constexpr int kNothingEnters = 998;  // a side pool without entries
    static constexpr int kNoObject = 0;         // getRandomObject of a code it does not draw
    // The star scale: per cent of "maxpoint" for stars one to three (not read from the file).
    static constexpr std::array<int, 3> kStarPercents{20, 48, 70};
    // Largest board side accepted; larger boards are refused before any grid is made.
    static constexpr int kMaxBoardSide = 64;
    // Level files above this are refused unread; the shipped ones are a few KB, and a 64 x 64 board
    // with every table filled stays far below it.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    // Board and window members are held as floats, exact for whole numbers up to 2^24; a file
    // value beyond that is refused and held clamped, so every conversion to int stays defined.
    static constexpr double kMaxCellValue = 16777216;
    // The balancing run divides every duration by "speed". Up to 500 000 the starter levels play
    // event for event as at 1000; at 1 000 000 the shortest divided steps (0.03 s) near the 1e-9 s
    // slack of the clock and actions, and runs change. Past about 1000 runs are no faster (the
    // virtual clock skips idle time), so the bound keeps a tenfold margin below the first change.
    static constexpr int kMaxBalanceSpeed = 100000;

    virtual ~GameLevel() = default;

    // Seeds the process-wide generator with the clock's seconds (the director's clock when
    // one runs) and resets the "simset" values to their defaults. Called once before LoadLevel.
    virtual void init();
    // Pool rebuilds, from the tables read by LoadLevel.
    virtual void initRandomBottomObjects();
    // A kind from the bottom pool, coloured from the bottom colour pool when it is a band base.
    virtual int getRandomObjectBottom();
    virtual void initRandomObjects();
    // Code 0: a kind from the general pool (band bases coloured from the general colour pool);
    // 20, 40, 60, 80, 100, 180: that kind in a colour from the general colour pool; else 0.
    virtual int getRandomObject(int code);
    // Every value getRandomObject(code) can give with the pools as they are, each once.
    std::vector<int> getRandomObjectChoices(int code) const;
    virtual void initRandomObjectsUp();
    // A kind from the top pool, or 998 without drawing when the pool is empty.
    virtual int getRandomObjectUp();
    virtual void initRandomObjectsLeft();
    virtual int getRandomObjectLeft();
    virtual void initRandomObjectsRight();
    virtual int getRandomObjectRight();
    // Reads the level text into this definition. Never fails: what cannot be read stays 0.
    virtual void LoadLevel(const char* text);

    // Empty when the loaded level can be played; otherwise one sentence naming what is wrong.
    std::string getInvalidReason() const;
    // The same for the "simset" values only the balancing run reads (its "speed"); empty when
    // the balancing run can use them.
    std::string getBalanceInvalidReason() const;
    // The "speed" the balancing run plays at: a "simset" without one (read as 0) plays at 1.
    int getBalanceSpeed() const { return simset.speed == 0 ? 1 : simset.speed; }

    // --- integrity member "hashstr" ---
    // The "hashstr" text of a level file, or "" when it is absent, not a text or the file is not JSON.
    static std::string getSignature(const std::string& text);
    // `text` without every occurrence of ,"hashstr":"<signature>" (the exact signed form).
    static std::string removeSignature(const std::string& text, const std::string& signature);
    // The signature a level's text without its "hashstr" member must carry.
    static std::string computeSignature(const std::string& unsignedText, const std::string& salt);
    // Whether `text` carries the signature of its own content under `salt`.
    static bool checkIntegrity(const std::string& text, const std::string& salt);
    // The same with the level salt of the current settings.
    static bool checkIntegrity(const std::string& text);

    // --- pools rebuilt from the random tables ---
    LevelPool randomObjects, randomColorObjects;              // general
    LevelPool randomBottomObjects, randomBottomColorObjects;  // from below
    LevelPool randomUpObjects, randomLeftObjects, randomRightObjects;

private:
    float readCells(const Json::Value& root, const char* name);
    void readGrids(const Json::Value& root);
    // Keeps the first problem found while loading.
    void noteProblem(std::string problem);
    // Why the text could not be read as a level, found while loading ("" when it could).
    std::string readProblem_;
};
