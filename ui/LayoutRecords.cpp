/*
 * Reads the running application's screen type and scale factor; without an application the default
 * result has no values.
 */
#include "ui/LayoutRecords.h"

#include "app/GameApp.h"
#include "platform/base/Log.h"

LayoutScreen currentLayoutScreen() {
    const GameApp* app = GameApp::getInstance();
    if (!app) {
        KERROR("layout records asked for without a running application");
        return {};
    }
    return {app->screenType, app->scaleFactor};
}
