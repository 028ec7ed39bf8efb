#include "profile/LifeRegeneration.h"

#include <algorithm>
#include <cstdio>

#include "app/GameApp.h"
#include "app/GameClock.h"
#include "app/Global.h"

LifeTick lifeRegenerationTick(GameApp& app, long now) {
    UserDM& user = app.user;
    if (user.life > 4) return LifeTick::Full;
    // The missing lives never need more than a period each. A refill time further off (the clock
    // was set back, or a life came in while waiting) is brought in, so that the timer always
    // shows the true wait for the next life.
    long longest = now + (5L - user.life) * Global::getTimeCount() - 1;
    if (user.timeStamp > longest) user.timeStamp = int(longest);
    long d = long(user.timeStamp) - now;
    if (d < 0) {
        app.setPlusLife();
    } else {
        long due = 4 - d / Global::getTimeCount();
        while (user.life < due) app.setPlusLife();
    }
    if (user.life > 4) {
        user.timeStamp = 0;
        return LifeTick::Refilled;
    }
    return LifeTick::Waiting;
}

void runLifeCounter(platform::Node& scene, std::function<void()> refreshLife) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    LifeTick tick = lifeRegenerationTick(*app, gameNow());
    if (tick == LifeTick::Full) return;
    if (tick == LifeTick::Waiting) {
        platform::Node* host = &scene;
        scene.scheduleOnce([host, refreshLife] { runLifeCounter(*host, refreshLife); }, 1.0);
    }
    if (refreshLife) refreshLife();
}

std::string lifeCountText(const UserDM& user) { return std::to_string(std::min(user.life, 5)); }

std::string lifeTimerText(const UserDM& user, long now) {
    if (user.life >= 5 || user.timeStamp == 0) return "Full";
    long s = std::max(0L, long(user.timeStamp) - now) % Global::getTimeCount();
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", s / 60, s % 60);
    return text;
}
