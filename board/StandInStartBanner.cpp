/*
 * Logs a level's goals and limits, then has the scene close the start popup through a zero-delay
 * callback instead of showing anything.
 */
#include "board/StandInStartBanner.h"

#include <string>

#include "board/GameScene.h"
#include "platform/base/Log.h"

void StandInStartBanner::setFirstValue(const std::vector<int>& kinds, const std::vector<int>& goals, int levelType,
                                       int targetPoints, int counterValue) {
    std::string list;
    // Pairs goals with kinds up to the shorter list: kinds {3, 5} with goals {10, 20} give "10 of
    // kind 3, 20 of kind 5".
    for (size_t i = 0; i < kinds.size() && i < goals.size(); ++i)
        list += (i ? ", " : "") + std::to_string(goals[i]) + " of kind " + std::to_string(kinds[i]);
    KLOG("start banner (stand-in): level type %d, goals: %s; score to reach %d; budget %d", levelType,
         list.empty() ? "none" : list.c_str(), targetPoints, counterValue);
}

void StandInStartBanner::showPopup(platform::Node*, bool) {
    KWARN("start banner: the start popup is not built yet; this stand-in closes at once so that play begins");
    // Closed in the next step, as a popup's close would be: not inside the scene's own call.
    GameScene* scene = scene_;
    scheduleOnce([scene] { scene->closeGameStartPopup(); }, 0);
}
