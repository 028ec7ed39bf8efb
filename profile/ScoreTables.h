#pragma once
// The per-level results of one account: best score, best stars and whether the server has yet to
// confirm the level's result. Levels 0 to 4999.
#include <bitset>
#include <string>
#include <vector>

class ScoreTables {
public:
    static constexpr int kLevels = 5000;

    ScoreTables() : best(kLevels, 0), stars(kLevels, 0) {}

    // Back to no results at all.
    void clear();
    // A local result: the level becomes unsent; score and stars only ever go up. False (and
    // nothing changes) for a level outside the tables.
    bool recordResult(int level, int score, int starCount);

    // The stored text: {"us":[scores],"uss":[unsent flags],"ust":[stars]}, compact, as the JSON
    // writer writes it. Written directly, and again only after the tables have changed.
    const std::string& toStoredText() const;
    // Replaces the tables from a stored text; a missing text or element reads as 0 or false.
    // False when a non-empty text is not a JSON object (the tables are then all zero).
    bool fromStoredText(const std::string& text);

    std::bitset<kLevels> unsent;
    std::vector<int> best;
    std::vector<int> stars;

private:
    // The tables as the last text was written from them; the fields are public, so a change is
    // found by comparison rather than by the setters.
    struct Written {
        std::bitset<kLevels> unsent;
        std::vector<int> best, stars;
        std::string text;
    };
    mutable Written written_;
};
