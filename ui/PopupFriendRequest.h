#pragma once
// The twin popups that ask friends for a life or for help: a list of the player's friends who
// have not been asked for it since the service's last reset, each with a tick box, all ticked at
// first; the send button asks the ticked ones. The friends asked join the day's list at once; a
// request the service never took leaves them askable again. PopupLifeRequest and
// PopupHelpRequest differ only in their texts, pictures, day's list and endpoint.
//
// Children by tag: 3 the inset panel of the empty notice, 10 close, 11 send, 12 the title,
// 13 the list, 14 the empty notice, 15 its picture, 16 the information picture.
#include <string>
#include <vector>

#include "net/RequestSlot.h"
#include "net/ServiceRequests.h"
#include "platform/scene/TableView.h"
#include "profile/UserDM.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupFriendRequest.h"

class GameApp;

// What tells the two twins apart.
struct FriendRequestKind {
    int header = 0;
    int titleText = 0;
    int sendText = 0;
    int emptyText = 0;
    const char* sendPicture = nullptr;
    const char* sendPictureH = nullptr;
    const char* emptyPicture = nullptr;
    std::vector<std::string> GameApp::*dailyList = nullptr;
    void (GameApp::*saveDailyList)() = nullptr;
    net::ServiceRequest (net::ServiceRequests::*endpoint)(const std::string& fuid, const std::string& fname,
                                                          const std::string& friendsJson) const = nullptr;
    const char* what = "";  // for the log: "life" or "help"
};

class PopupFriendRequest : public HorizontalPopup,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
public:
    enum Tag {
        kTagArea = 3,
        kTagClose = 10,
        kTagSend = 11,
        kTagTitle = 12,
        kTagTable = 13,
        kTagEmpty = 14,
        kTagEmptyPicture = 15,
        kTagInfo = 16,
    };
    // In each row's cell.
    enum CellTag { kTagRowButton = 1, kTagRowAvatar = 2, kTagRowName = 3, kTagRowTickBox = 4, kTagRowTick = 5 };

    explicit PopupFriendRequest(FriendRequestKind kind) : kind_(kind) {}

    // Fills the list afresh from the friends not asked yet, all ticked; the scene calls it before
    // showPopup.
    virtual void setPopup();
    virtual void pressRequest(platform::Node* sender);
    // Flips the tick of the row in the button's value.
    virtual void pressTick(platform::Node* sender);
    // Asks the ticked friends, closes the popup and adds them to the day's list. Offline, the
    // popup closes and the scene says the service is needed.
    virtual void httpSendRequest();
    virtual void onHttpSendRequest(platform::HttpRequest* client, const platform::HttpResponse& response);
    // Whether `id` was asked today.
    virtual bool isSendRequest(const std::string& id);
    virtual void FBImageLoaded(const char* id);
    void onExit() override;

    int numberOfCellsInTableView(platform::TableView* table) override;
    platform::Size tableCellSizeForIndex(platform::TableView* table, int index) override;
    platform::RefPtr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, int index) override;
    // Fills `cell` with row `row` (0-based), `width` wide.
    virtual void getCustomCell(int row, platform::Node* cell, bool fresh, float width);

    // One per friend; only the id, the name and the social flag (userType 1) are used.
    std::vector<UserDM> candidates;
    std::vector<bool> selected;
    net::RequestSlot request;

protected:
    virtual const PREQUEST_DEF& layout() const = 0;
    PopupMotion motion() const override { return motionOf(layout()); }
    void buildFrame() override;
    void buildContent() override;

private:
    void reloadKeepingOffset();
    FriendRequestKind kind_;
    platform::TableView* table_ = nullptr;  // child
    std::vector<std::string> pendingIds_;   // asked by the request in flight
};
