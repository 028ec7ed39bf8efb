/*
 * Asks SceneRegistry about the kind first, so an unregistered one never reaches
 * ReplaceSceneWithAnim.
 */
#include "ui/SceneSwitch.h"

#include <set>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "platform/base/Log.h"

bool switchToScene(int kind) {
    GameApp* app = GameApp::getInstance();
    if (!app) return false;
    if (!SceneRegistry::isRegistered(kind)) {
        static std::set<int> noted;
        // insert's second is true only on a kind's first insertion, limiting the warning.
        if (noted.insert(kind).second)
            KWARN("scene kind %d is not part of this build yet; the game stays on the scene it shows", kind);
        return false;
    }
    app->ReplaceSceneWithAnim(kind, false);
    return true;
}
