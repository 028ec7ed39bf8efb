#pragma once
// The popup that asks friends for a life (see PopupFriendRequest).
#include "ui/PopupFriendRequest.h"

class PopupLifeRequest : public PopupFriendRequest {
public:
    static constexpr int kHeader = 7;

    static platform::RefPtr<PopupLifeRequest> create();
    PopupLifeRequest();

protected:
    void reloadLayout() override { PopupLifeRequestLayout::reload(); }
    const PREQUEST_DEF& layout() const override { return PopupLifeRequestLayout::get(); }
};
