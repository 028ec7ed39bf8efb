#pragma once
// One row of a level's leaderboard among friends.
#include <string>

class ScoresDM {
public:
    virtual ~ScoresDM() = default;
    std::string fuid;
    std::string fname;
    int score = 0;
};
