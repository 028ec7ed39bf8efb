#pragma once
// The popup that asks friends for help at the gate of the player's level (see PopupFriendRequest).
#include "ui/PopupFriendRequest.h"

class PopupHelpRequest : public PopupFriendRequest {
public:
    static constexpr int kHeader = 3;

    static platform::RefPtr<PopupHelpRequest> create();
    PopupHelpRequest();

protected:
    void reloadLayout() override { PopupHelpRequestLayout::reload(); }
    const PREQUEST_DEF& layout() const override { return PopupHelpRequestLayout::get(); }
};
