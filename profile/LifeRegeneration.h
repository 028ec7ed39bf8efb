#pragma once
// Lives come back one per period, driven by the player's full-refill time and a one-second tick
// that runs in whichever base-layer scene is shown. Because the refill time is absolute, lives
// also come back while the application is closed; the first tick after a start credits them.
#include <functional>
#include <string>

#include "platform/scene/Node.h"

class GameApp;
class UserDM;

enum class LifeTick {
    Full,      // the lives were already full: nothing to redraw, no further tick
    Refilled,  // the lives are full now: redraw, no further tick
    Waiting,   // lives are still missing: redraw and tick again in a second
};

// One tick at time `now` (seconds since the epoch). A refill time further off than one period
// per missing life is first brought back to that.
LifeTick lifeRegenerationTick(GameApp& app, long now);

// The tick as a scene runs it: tick now, again every second (an action on `scene`, so it stops
// with the scene) while lives are missing, calling `refreshLife` after each tick that changed
// the display.
void runLifeCounter(platform::Node& scene, std::function<void()> refreshLife);

// The life count as shown: the lives, cut to 5.
std::string lifeCountText(const UserDM& user);
// The timer as shown: "Full", or the minutes and seconds to the next life as "07:05".
std::string lifeTimerText(const UserDM& user, long now);
