#pragma once
// Stands in for the start popup until it exists: it reports the level's goals in the log and
// closes at once, so that play begins. It says in the log that it is a stand-in.
#include "board/GameStartBanner.h"
#include "platform/scene/Node.h"

class GameScene;

class StandInStartBanner : public platform::Node, public GameStartBanner {
public:
    explicit StandInStartBanner(GameScene* scene) : scene_(scene) {}
    void setFirstValue(const std::vector<int>& kinds, const std::vector<int>& goals, int levelType, int targetPoints,
                       int counterValue) override;
    void showPopup(platform::Node* from, bool lock) override;

private:
    GameScene* scene_;  // the parent scene
};
