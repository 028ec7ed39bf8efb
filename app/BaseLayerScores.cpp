// BaseLayer: the scores of a won level and the friends' scores of a level.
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
    // Unsent, the result stays flagged, so the next user sync carries it.
}

void BaseLayer::httpGetScores(int) {}
