// GameApp: spending and giving lives. The full-refill time moves by one period per life lost.
#include "app/GameApp.h"

void GameApp::setMinusLife() {
    if (user.life <= 0) return;
    if (user.life > 5) user.life = 5;
    user.life -= 1;
    if (user.life <= 4) {
        if (user.timeStamp == 0) user.setTimeStampDefault();
        else user.setTimeStampAdd();
    }
}

void GameApp::setPlusLife() {
    if (user.life > 4) return;
    user.life += 1;
    if (user.life == 5) user.timeStamp = 0;
}
