/*
 * Forwards host events to the running GameApp, looked up afresh at each one, so no pointer is kept
 * between events; only the back key sends an answer to the host.
 */
#include "app/HostEntries.h"

#include "app/GameApp.h"

namespace host {

std::string pressBackSimulate() {
    GameApp* app = GameApp::getInstance();
    // The conjunction is evaluated before the choice, so a missing application gives "0" just as a
    // refused key does.
    return app && app->pressBackSimulate() ? "1" : "0";
}

void applicationScreenOrientationChange(const char* flag, int width, int height) {
    if (GameApp* app = GameApp::getInstance())
        app->applicationScreenOrientationChange(flag, platform::Size(float(width), float(height)));
}

void GiveLifeVideo() {
    if (GameApp* app = GameApp::getInstance()) app->GiveLifeVideo();
}

void CloseVideo() {
    if (GameApp* app = GameApp::getInstance()) app->CloseVideo();
}

void LoginSuccess(const char* kept, const char* socialId, const char* fullName, const char* firstName,
                  const char* lastName, const char* ignored, const char* email, const char* gender,
                  const char* friendsJson) {
    // All nine values go on unchanged and in the same order.
    if (GameApp* app = GameApp::getInstance())
        app->FBLoginSuccess(kept, socialId, fullName, firstName, lastName, ignored, email, gender, friendsJson);
}

void LoginFailed() {
    if (GameApp* app = GameApp::getInstance()) app->FBLoginFailed();
}

void SessionValid() {}

}  // namespace host
