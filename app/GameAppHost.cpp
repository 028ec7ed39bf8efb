// GameApp: the calls to the host (device, browser, video, social login) and the game's answers
// to what the host reports.
#include "app/GameApp.h"
#include "app/HostBridge.h"
#include "platform/system/AudioEngine.h"

void GameApp::showBrowser(const char* url) {
    host::callVoid(host::kAppActivity, "openURL", host::kTakesString, url ? url : "");
}

std::string GameApp::GetDeviceIDD() { return host::callString(host::kAppActivity, "GetDeviceIDD", host::kReturnsString); }

std::string GameApp::GetDeviceInfo() {
    return host::callString(host::kAppActivity, "GetDeviceInfo", host::kReturnsString);
}

bool GameApp::isFBSessionValids() { return host::callBool(host::kFbApi, "isFBSessionValid", host::kReturnsBool); }

void GameApp::showVideoAds() { host::callVoid(host::kAppActivity, "showVideoAds", host::kNoArguments); }

void GameApp::GiveLifeVideo() {
    setPlusLife();
    // The life is the player's from now on: kept even if the game is closed before the next save.
    saveUserData();
    forwardToLayer([](SceneLayer& layer) { layer.GiveLifeVideo(); });
}

void GameApp::CloseVideo() {
    if (isSound) platform::AudioEngine::getInstance().resumeBackgroundMusic();
    forwardToLayer([](SceneLayer& layer) { layer.GiveLifeVideo(); });
}

void GameApp::FBLogin() {
    if (socialSessionValid) {
        httpNewUserAndLogin();
        return;
    }
    if (socialLoginPending) return;
    socialLoginPending = true;
    isConnected = false;
    host::callVoid(host::kFbApi, "Login", host::kNoArguments);
}

void GameApp::FBLogout() {
    host::callVoid(host::kFbApi, "Logout", host::kNoArguments);
    socialLoginPending = false;
    socialSessionValid = false;
    if (!userLoader) {
        isConnected = false;
        httpNewUserAndLogin();
    }
}

void GameApp::FBLoginFailed() {
    socialLoginPending = false;
    socialSessionValid = false;
    forwardToLayer([](SceneLayer& layer) { layer.FBLoginFailed(); }, true);
}
