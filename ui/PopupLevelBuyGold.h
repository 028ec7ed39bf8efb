#pragma once
// The gold popup: a list of the ways to earn gold. One row rewards liking the game's page on
// the social network, one rating the game in the store; each is offered until the service has
// granted it once. The row's button opens the page, and a signed request asks the service for the
// reward, which is added to the player's gold. The popup is its list's data source and delegate.
//
// Children by tag: 10 close, 12 the title, 22 the list.
#include <string>
#include <vector>

#include "net/RequestSlot.h"
#include "platform/scene/TableView.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupBuyGold.h"

// One row of the gold list.
struct BuyMoldelDM {
    static constexpr int kLike = 1;
    static constexpr int kRate = 2;
    int kind = 0;
    std::string picture;  // atlas frame
    std::string reward;   // the gold the row gives, as text
    std::string text1, text2;  // the second line's texts; empty for the like and rate rows
};

class PopupLevelBuyGold : public HorizontalPopup,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
public:
    enum Tag { kTagClose = 10, kTagTitle = 12, kTagTable = 22 };
    // In each row's cell.
    enum CellTag { kTagRowBackground = 1, kTagRowPicture = 2, kTagRowButton = 3, kTagRowReward = 4, kTagRowNote = 5 };
    static constexpr int kHeader = 6;
    // The values of "type" in the reward request and its answer.
    static constexpr int kTypeRate = 0;
    static constexpr int kTypeLike = 1;

    static platform::RefPtr<PopupLevelBuyGold> create();

    using HorizontalPopup::showPopup;
    void showPopup(PopupBase* parent, bool remember) override;
    void onExit() override;

    virtual void pressRate(platform::Node* sender);
    virtual void pressLike(platform::Node* sender);

    int numberOfCellsInTableView(platform::TableView* table) override;
    platform::Size tableCellSizeForIndex(platform::TableView* table, int index) override;
    platform::RefPtr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, int index) override;
    // Fills `cell` with row `row` (counted from 1).
    virtual void getCustomCell(int row, platform::Node* cell, bool fresh);
    // Asks the service for the reward of `type` (kTypeLike or kTypeRate).
    virtual void httpLikeRate(int type);
    virtual void onHttphttpLikeRate(platform::HttpRequest* client, const platform::HttpResponse& response);
    // Rebuilds the rows from the application's flags and reloads the list.
    virtual void reloadTable();

    std::vector<BuyMoldelDM> rows;
    net::RequestSlot request;

protected:
    void reloadLayout() override { PopupBuyGoldLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupBuyGoldLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    // Online: the page of the reward opens, the waiting notice takes the popup's place and the
    // service is asked. Offline: the no-connection notice instead.
    void askReward(int kind);
    std::string pictureOf(int kind) const;
    platform::TableView* table_ = nullptr;  // child
};
