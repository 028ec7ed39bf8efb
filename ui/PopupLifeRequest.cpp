/*
 * Fills in the friend-request popup for lives: texts, pictures, daily list and service call go to
 * the base class, which does the work.
 */
#include "ui/PopupLifeRequest.h"

#include "app/GameApp.h"

namespace {
FriendRequestKind lifeRequest() {
    FriendRequestKind k;
    k.header = PopupLifeRequest::kHeader;
    k.titleText = 37;
    k.sendText = 38;
    k.emptyText = 39;
    k.sendPicture = "popup_button_pink.png";
    k.sendPictureH = "popup_button_pinkh.png";
    k.emptyPicture = "button_life_request.png";
    // The list and its save function must name the same data, or changes would not be stored.
    k.dailyList = &GameApp::arrayDailyRequestLife;
    k.saveDailyList = &GameApp::saveDailyRequestLifeData;
    k.endpoint = &net::ServiceRequests::sendLifeRequest;
    k.what = "life";
    return k;
}
}  // namespace

platform::RefPtr<PopupLifeRequest> PopupLifeRequest::create() { return platform::makeRef<PopupLifeRequest>(); }

PopupLifeRequest::PopupLifeRequest() : PopupFriendRequest(lifeRequest()) {}
