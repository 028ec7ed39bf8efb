/*
 * Describes the help variant of the friend request popup as data and hands it to the shared base
 * class on construction.
 */
#include "ui/PopupHelpRequest.h"

#include "app/GameApp.h"

namespace {
FriendRequestKind helpRequest() {
    FriendRequestKind k;
    k.header = PopupHelpRequest::kHeader;
    k.titleText = 81;
    k.sendText = 82;
    k.emptyText = 83;
    k.sendPicture = "popup_button_purple.png";
    k.sendPictureH = "popup_button_purpleh.png";
    k.emptyPicture = "button_help_request.png";
    // These assignments only take addresses; nothing is read, saved or sent while the kind is
    // filled in.
    k.dailyList = &GameApp::arrayDailyRequestHelp;
    k.saveDailyList = &GameApp::saveDailyRequestHelpData;
    k.endpoint = &net::ServiceRequests::sendHelpRequest;
    k.what = "help";
    return k;
}
}  // namespace

platform::RefPtr<PopupHelpRequest> PopupHelpRequest::create() { return platform::makeRef<PopupHelpRequest>(); }

PopupHelpRequest::PopupHelpRequest() : PopupFriendRequest(helpRequest()) {}
