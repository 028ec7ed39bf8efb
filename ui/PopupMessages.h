#pragma once
// The messages popup: the friends' requests and gifts, newest first within each kind, each row
// with its answer button. "Send Life" and "Send Help" answer a request with a gift, "OK" clears a
// gift that was credited when it arrived. A handled row slides out and the rows below close up;
// the unread count drops at once. A gift the service could not be reached for comes back as a
// request to answer again.
//
// Children by tag: 3 the inset panel of the empty notice, 10 close, 12 the title, 103 the list,
// 14 the empty notice, 15 its picture.
#include <optional>
#include <vector>

#include "net/MessageList.h"
#include "net/MessagesDM.h"
#include "net/RequestSlot.h"
#include "platform/scene/TableView.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupMessages.h"

class PopupMessages : public HorizontalPopup,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
public:
    enum Tag { kTagArea = 3, kTagClose = 10, kTagTitle = 12, kTagEmpty = 14, kTagEmptyPicture = 15, kTagTable = 103 };
    // In each row's cell: everything of the row stands on one content node, which slides out.
    enum CellTag { kTagRowContent = 1, kTagRowButton = 2, kTagRowName = 3, kTagRowText = 4, kTagRowIcon = 5 };
    static constexpr int kHeader = 5;
    static constexpr int kRefreshActionTag = 7;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr int kKeepPlaceRows = 5;

    static platform::RefPtr<PopupMessages> create();

    virtual void pressOkLife(platform::Node* sender);
    virtual void pressOkHelp(platform::Node* sender);
    virtual void pressSendLife(platform::Node* sender);
    virtual void pressSendHelp(platform::Node* sender);
    // The rows again from the items; `keepPlace` keeps the rows below a removed one where they
    // were. The buttons answer again.
    virtual void RefreshTable(bool keepPlace);
    virtual void onHttpSendRequest(platform::HttpRequest* client, const platform::HttpResponse& response);
    // Fills `cell` with row `row` (0-based).
    virtual void getCustomCell(int row, platform::Node* cell, bool fresh);
    virtual void FBImageLoaded(const char* id);
    // The items afresh from the stored lists; the scene calls it before showPopup.
    virtual void setPopup();
    void onExit() override;

    int numberOfCellsInTableView(platform::TableView* table) override;
    platform::Size tableCellSizeForIndex(platform::TableView* table, int index) override;
    platform::RefPtr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, int index) override;

    std::vector<MessagesDM> items;
    bool ready = false;  // the rows take a press
    net::RequestSlot request;

protected:
    void reloadLayout() override { PopupMessagesLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupMessagesLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    // The shared part of the four answers: the row of `sender` slides out and its message is
    // handled. `gift` sends the life or help the request asked for.
    void handleRow(platform::Node* sender, int kind, bool gift);
    void reloadKeepingOffset();
    platform::TableView* table_ = nullptr;         // child
    std::optional<net::TakenMessage> pendingGift_;  // the request answered by the gift in flight
};
