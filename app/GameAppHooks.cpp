// GameApp: hooks of other platforms (sharing, invitations, analytics, device registration, video
// start, memory report). They have no effect on this one.
#include "app/GameApp.h"

void GameApp::showIOSTovPage() {}
void GameApp::FBGetInvite(const char*) {}
void GameApp::FBGetGameInvite(const char*, const char*) {}
void GameApp::allShare() {}
void GameApp::RegisterDevices(const char*, const char*, const char*) {}
void GameApp::StartVideo() {}
void GameApp::showMemory() {}
void GameApp::fluryLogEvent(std::string) {}
void GameApp::getOpenGraph(int) {}
