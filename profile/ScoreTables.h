#pragma once
// The per-level results of one account: best score, best stars and whether the server has yet to
// confirm the level's result. Levels 0 to 4999.
#include <bitset>
#include <memory>
#include <string>
#include <vector>

class ScoreTables {
public:
    static constexpr int kLevels = 5000;

    ScoreTables() : best_(kLevels, 0), stars_(kLevels, 0) {}

    // The level's results; 0 and false outside the tables.
    int best(int level) const { return inTables(level) ? best_[size_t(level)] : 0; }
    int stars(int level) const { return inTables(level) ? stars_[size_t(level)] : 0; }
    bool unsent(int level) const { return inTables(level) && unsent_[size_t(level)]; }

    // Back to no results at all.
    void clear();
    // A local result: the level becomes unsent; score and stars only ever go up. False (and
    // nothing changes) for a level outside the tables.
    bool recordResult(int level, int score, int starCount);
    // The service's result replaces the level's own, and the level is no longer unsent. A level
    // outside the tables changes nothing.
    void setConfirmedResult(int level, int score, int starCount);
    // The service has the level's result: the level is no longer unsent. A level outside the
    // tables changes nothing.
    void markSent(int level);

    // The stored text: {"us":[scores],"uss":[unsent flags],"ust":[stars]}, compact, as the JSON
    // writer writes it. The text is shared and never changes once handed out; it is written again
    // only after the tables have changed, and all tables without results hand out one text.
    const std::shared_ptr<const std::string>& toStoredText() const;
    // Replaces the tables from a stored text; a missing text or element reads as 0 or false.
    // False when a non-empty text is not a JSON object (the tables are then all zero).
    bool fromStoredText(const std::string& text);

private:
    static bool inTables(int level) { return level >= 0 && level < kLevels; }
    // Every change goes through here: the written text no longer fits.
    void changed();

    std::bitset<kLevels> unsent_;
    std::vector<int> best_;
    std::vector<int> stars_;
    bool noResults_ = true;  // all zero and nothing unsent: a new guest clears without touching them
    mutable std::shared_ptr<const std::string> text_;  // null until written after a change
};
