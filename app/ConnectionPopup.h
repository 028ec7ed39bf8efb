#pragma once
// What the scene base asks of its connection popup, in the popup's own terms: it reports the
// progress of the social login and of a gold reward. The popup belongs to the server screens;
// a scene that has none leaves BaseLayer::connectionPopup null and the base skips it.
#include <string>

namespace platform {
class Node;
}

class ConnectionPopup {
public:
    virtual ~ConnectionPopup() = default;
    // Opens the popup from `parent` (null: from the scene); `remember` keeps the parent.
    virtual void showPopup(platform::Node* parent, bool remember) = 0;
    virtual bool isPopupOpen() const = 0;
    virtual void setConnecting() = 0;
    virtual void setConnectSuccess() = 0;
    virtual void setConnectFail() = 0;
    // Waiting for a reward, showing the atlas picture `picture`.
    virtual void setConnectRewardWait(const std::string& picture) = 0;
    virtual void setConnectRewardSuccess() = 0;
    virtual void setConnectRewardFail() = 0;
    virtual void applicationScreenSizeChanged() = 0;
};
