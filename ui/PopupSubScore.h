#pragma once
// The friends' scores panel beside the level popup and the result popup: the scene's last
// leaderboard, one row per friend in the answer's order, the player's own row highlighted and
// scrolled into view. In landscape it slides in from the left edge and stands left of the level
// popup with rows one under the other; in portrait it rises from the bottom edge under the popup
// with rows side by side. A spinner turns until an answer arrives.
//
// Children by tag: 20 the table, 21 the title, 22 the spinner, 23 the frame picture.
#include <string>
#include <vector>

#include "board/GameEndPopups.h"
#include "net/ScoresDM.h"
#include "platform/scene/TableView.h"
#include "ui/PopupBase.h"
#include "ui/ScreenPopupSubScore.h"

class BaseLayer;

class PopupSubScore : public PopupBase,
                      public FriendsScorePanel,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
public:
    enum Tag { kTagTable = 20, kTagTitle = 21, kTagSpinner = 22, kTagFrame = 23 };
    static constexpr int kTitleText = 24;
    static constexpr int kContentZ = 10;
    static constexpr double kSpinSeconds = 6;
    static constexpr float kSpinDegrees = 720;

    static platform::RefPtr<PopupSubScore> create();

    // Builds the panel once for `host`, hidden and parked. While nothing is drawn (the balancing
    // runs, which never open it) its pictures, title and table wait for its first use.
    virtual void createPopup(BaseLayer* host);
    // Shows the spinner and the rows held; slides the panel in unless it is open.
    virtual void showPopup();
    void showPopup(PopupBase*, bool) override { showPopup(); }
    virtual void showEnd();
    virtual void closePopup(platform::Node* sender);
    virtual void closePopupEnd();
    // The panel has no connect button of its own.
    virtual void pressConnect(platform::Node* sender);
    // Scrolls the table, without animation, by `row` cells.
    virtual void floatCell(int row);

    void scrollViewDidScroll(platform::TableView* table) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;
    platform::Size tableCellSizeForIndex(platform::TableView* table, int index) override;
    platform::RefPtr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, int index) override;
    int numberOfCellsInTableView(platform::TableView* table) override;
    // Fills `cell` with row `index` (0-based) of the list; `own` gives it the highlighted look.
    virtual void getCustomCell(int index, platform::Node* cell, bool own);

    // An answer arrived: the spinner goes, the rows come, the player's row is scrolled to.
    virtual void refreshScores(const std::vector<ScoresDM>& list);
    void clearScores() override;
    // A profile picture arrived: the rows are drawn again where they stand.
    virtual void FBImageLoaded(const char* id);
    void applicationScreenSizeChanged() override;

    // The row `floatCell` scrolls to when the player is at 0-based position `k` of `n` rows.
    static int scrollRow(bool landscape, int k, int n);

    std::vector<ScoresDM> arrayScores;
    std::string playerFuid;
    BaseLayer* hostScene = nullptr;  // not owned
    float speed = 1;
    bool isOpen = false;
    bool isAnimating = false;
    bool relayoutPending = false;

private:
    void buildOnce();
    bool built_ = false;
    platform::TableView* table() const;
    void layoutTable();
    void spin(bool on);
    float hostSpeed() const;
    // The panel's scale and its places at rest and out of sight, from the level popup's record.
    float fittedScale() const;
    platform::Vec2 restingPosition() const;
    platform::Vec2 parkedPosition() const;
    platform::Size levelPopupSize_;
};
