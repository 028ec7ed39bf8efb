#pragma once
// The host's calls into the game (the native entries of the host classes). Each finds the running
// GameApp; with none they do nothing.
#include <string>

namespace host {

// The back key; "1" when the game took it, "0" otherwise.
std::string pressBackSimulate();
// "1" landscape, "0" portrait, with the window's size in pixels at the time of the report.
void applicationScreenOrientationChange(const char* flag, int width, int height);
// A rewarded video was watched to the end.
void GiveLifeVideo();
// A rewarded video was closed before its end.
void CloseVideo();
// The social login succeeded, with its nine values in order.
void LoginSuccess(const char* kept, const char* socialId, const char* fullName, const char* firstName,
                  const char* lastName, const char* ignored, const char* email, const char* gender,
                  const char* friendsJson);
void LoginFailed();
// The social session is still valid; the game does nothing with it.
void SessionValid();

}  // namespace host
