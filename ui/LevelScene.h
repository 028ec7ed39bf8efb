#pragma once
// The level map: a long picture that scrolls sideways in 24 pages (table cells; the last one only
// carries the end of the map), a button for every level, the stars earned on each, the avatars of
// the player and of friends standing on the level each has reached, and animated scenery. Above
// it, fixed, sit the status bar (lives, refill timer, gold, their plus buttons), the messages
// button and the fold-out menu. Tapping an open level opens the level popup.
//
// The operations split over LevelScene.cpp (creation, life cycle, relayout, the requests popups
// make of the scene), LevelScenePages.cpp (the table and the levels of a page), LevelSceneAvatars.cpp,
// LevelSceneScenery.cpp (decorations, sparkles, particles), LevelSceneStatusBar.cpp and
// LevelSceneMenu.cpp.
//
// Children by tag: 10 the table, 11 the level popup, 12 the friends' scores, 17 the buy popup, 18 the gold
// popup, 19 the life request, 21 the messages, 22 the help request, 13 the status bar (14 timer,
// 15 gold, 16 lives), 20 messages (23 its badge), 25 menu, 26 effects, 27 music, 28 exit, 30 menu bar.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TableView.h"
#include "profile/SocialRecords.h"
#include "ui/ScreenLevel.h"

class PopupLevelBuyEntity;
class PopupLevelBuyGold;
class PopupHelpRequest;
class PopupLevelPlay;
class PopupLifeRequest;
class PopupMessages;
class PopupSubScore;
class TOVButton;

class LevelScene : public BaseLayer, public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    enum Tag {
        kTagTable = 10,
        kTagLevelPopup = 11,
        kTagScorePanel = 12,
        kTagBuyPopup = 17,
        kTagBuyGoldPopup = 18,
        kTagLifeRequestPopup = 19,
        kTagMessagesPopup = 21,
        kTagHelpRequestPopup = 22,
        kTagStatusBar = 13,
        kTagTimer = 14,
        kTagGold = 15,
        kTagLives = 16,
        kTagMessages = 20,
        kTagMessageBadge = 23,
        kTagMessagePulse = 24,  // action
        kTagMenu = 25,
        kTagMenuEffect = 26,
        kTagMenuMusic = 27,
        kTagMenuExit = 28,
        kTagMenuMove = 29,  // action
        kTagMenuBar = 30,
        kTagStackedAvatar = 100,  // + 25 L + (p - 1), on the page
        kTagStackedFrame = 500,   // + 25 L + (p - 1), on the page
    };
    static constexpr int kPageCount = 24;
    static constexpr int kLastLevel = 140;  // the map ends with it: it has no button
    static constexpr int kMaxStacked = 6;   // avatars shown behind the first one of a level
    static constexpr int kPopupZ = 20002;
    static constexpr int kScorePanelZ = 20001;
    static constexpr int kCurrentPageZ = 100;
    static constexpr double kOpenLevelDelay = 0.35;

    // A scene holding a new level map (tag 0); nullptr without a running application.
    static platform::RefPtr<platform::Scene> createScene();
    // Makes createScene the factory of scene kind 3.
    static void registerScene();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- the map's own operations ---
    // Back to the title.
    virtual void exitsel();
    void scrollViewDidScroll(platform::TableView* table) override;
    void tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) override;
    platform::Size tableCellSizeForIndex(platform::TableView* table, int index) override;
    platform::RefPtr<platform::TableViewCell> tableCellAtIndex(platform::TableView* table, int index) override;
    int numberOfCellsInTableView(platform::TableView* table) override;
    // Fills `cell` with page `page` (1 to 24): background, levels, stars, avatars, scenery; the
    // avatars and the animations only `withFriends`.
    virtual void getCustomCell(int page, platform::Node* cell, bool withFriends);
    virtual void PressLevel(platform::Node* sender);
    virtual void PressMessages(platform::Node* sender);
    // Fans the avatars of the button's level out, or back.
    virtual void PressOpenAvatar(platform::Node* sender);
    virtual void PressGiveLife(platform::Node* sender);
    virtual void PressGiveGold(platform::Node* sender);
    // Scrolls the map so that `level` stands in the middle of the screen.
    virtual void floatLevel(int level);
    virtual void StartAnimM(platform::Sprite* sprite, bool withOctopus, platform::Node* node, platform::Vec2 point,
                            float scale);
    virtual void StartAnimL(platform::Sprite* sprite);
    virtual void StartAnimAndParticleOctopus(platform::Node* node, platform::Vec2 point, float scale);
    virtual void StartShine(platform::Node* node, platform::Vec2 point);
    virtual void addShine(platform::Node* node, platform::Vec2 point, float delay, float duration, int z);
    virtual void endShine(platform::Sprite* sprite);
    virtual void animBg(platform::Sprite* sprite, float delay);
    virtual void startMessageAnim(TOVButton* button);
    virtual void startOpenGateParticialEffect(platform::Node* node, platform::Vec2 point);
    virtual void endOpenGateParticialEffect(platform::ParticleSystem* particles);
    // Opens the level popup for `level` with what its level file says.
    virtual void showLevel(int level);
    virtual void PressMenuMusic(platform::Node* sender);
    virtual void PressMenuEffect(platform::Node* sender);
    virtual void PressMenu(platform::Node* sender);
    virtual void PressMenuExitBtn(platform::Node* sender);
    // Steps of PressMenu: the three buttons move out (closeMenu) or back (openMenu).
    virtual void openMenu();
    virtual void closeMenu();

    // --- from the scene base ---
    void screenSizeChanged() override;
    void FBLoginSuccess() override;
    void FBImageLoaded(const char* id) override;
    void GetUsersComplate(bool ok) override;
    void RefreshLife() override;
    void pressConnectSubScores() override;
    // The friends' scores of the level popup's level go to the panel beside it.
    void onhttpGetScoresCompleted(platform::HttpRequest* client, const platform::HttpResponse& response) override;
    void refreshScene() override;
    void refreshMessageCounter() override;
    void GiveLifeVideo() override;
    void showGiveLife(platform::Node* from) override;
    void showBuyGold(platform::Node* from) override;
    void showRequestLife(platform::Node* from) override;
    void showRequestHelp(platform::Node* from) override;
    void showGiveLock(platform::Node* from, int level) override;
    void showGivePowerUp(platform::Node* from, int code, int level, int count) override;
    void showNotMoreStep(platform::Node* from) override;
    void showNotMorePowerUp(platform::Node* from) override;
    void showNotMoreTime(platform::Node* from) override;
    void showConnectionNotPowerUp(platform::Node* from) override;
    void pressBackSimulate() override;
    void showSubScorePopup() override;
    void closeSubScorePopup() override;
    void RefreshGold(bool animate) override;

    // --- what tests and the popups read ---
    // Whether level `level` can be played from the map: open to the player and shipped.
    bool isLevelOpen(int level) const;
    // The map place of `level` and whether it has one.
    bool levelPlace(int level, platform::Vec2& place) const;
    platform::TableView* table() const { return table_; }

    int pageCount = kPageCount;
    int chosenLevel = 0;
    std::vector<GameFriendsDM> mapFriends;
    std::vector<HelpMoldelDM> helpRecords;
    std::map<int, std::vector<platform::Vec2>> avatarStackBase;
    std::map<int, bool> avatarsFanned;
    bool menuOpen = false;
    PopupLevelPlay* levelPopup = nullptr;  // child
    PopupLevelBuyEntity* buyPopup = nullptr;  // child
    PopupSubScore* scorePanel = nullptr;      // child
    PopupLevelBuyGold* buyGoldPopup = nullptr;  // child
    PopupLifeRequest* lifeRequestPopup = nullptr;  // child
    PopupMessages* messagesPopup = nullptr;        // child
    PopupHelpRequest* helpRequestPopup = nullptr;  // child

private:
    void buildTable();
    void buildPopups();
    // The buy popup in `mode` at the map's prices, from `from`.
    void showBuy(platform::Node* from, int mode, int level, int count);
    void buildMapFriends();
    void copyHelpRecords();
    // The level map's pages in the table's units; the first level of page `page` (1-based).
    int firstLevelOfPage(int page) const;
    // The page (1-based) that shows `level`, or 0.
    int pageOfLevel(int level) const;
    float pageOffset(int page) const;
    void addLevels(int page, platform::Node* cell, bool withFriends);
    void addLevel(int level, platform::Vec2 at, platform::Node* cell, bool withFriends);
    void addPathDots(int page, platform::Node* cell);
    void addAvatars(int level, platform::Vec2 at, platform::Node* cell);
    void addStars(int level, platform::Vec2 at, platform::Node* cell);
    void addScenery(int page, platform::Node* cell, bool animate);
    void releasePageTexture(int page);
    // Reloads the table where it stands.
    void reloadKeepingOffset();
    // The gate of `level`: passed, or no gate at all.
    bool isGatePassed(int level) const;
    bool hasClosedGate(int level) const;
    // The stars the player has on `level` in the active account.
    int bestStars(int level) const;

    void buildStatusBar();
    void buildMessagesButton();
    void buildMenu();
    void placeFixedControls();
    void placeMenu();
    // Opens the information popup with the no-connection message, from `from`.
    void showNoConnection(platform::Node* from);
    // A part of the map that this build does not have yet: says once what happens instead.
    void noteMissing(const char* what, const char* instead);

    platform::TableView* table_ = nullptr;
    std::set<std::string> notedMissing_;
    bool entered_ = false;
};
