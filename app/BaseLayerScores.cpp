// BaseLayer: the score hand-off of a won level.
#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "platform/base/Log.h"

void BaseLayer::httpSendScores(int level, int score, int stars) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    if (!app->activeScores().recordResult(level, score, stars)) {
        KERROR("level %d is outside the score tables; its result is not recorded", level);
        return;
    }
    // The unsent flag stays set, so the next user sync carries the result.
    KWARN("score upload: this build has no score requests; level %d stays unsent", level);
}
