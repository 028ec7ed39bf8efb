#pragma once
// The application object: the one instance that lives for the whole process and owns what
// outlives a scene — the screen class, the player record and score tables, the social lists,
// the connection state, the sound switches, the busy lock and the switch between scenes.
// Its operations are split over files by concern: GameAppStart (start, background, foreground),
// GameAppScenes (scene switch, busy lock, back key, orientation, delivery to the scene),
// GameAppHost (calls to and from the host), GameAppSound, GameAppServer (user sync, messages,
// pictures), GameAppHooks (no effect on this platform), and in profile/ the player record, the
// lives and the social records.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/SceneLayer.h"
#include "app/Settings.h"
#include "net/FBFriendsDM.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Application.h"
#include "profile/ScoreTables.h"
#include "profile/SocialRecords.h"
#include "profile/UserDM.h"

class GameApp : public platform::Application {
public:
    static constexpr double kSceneFadeSeconds = 0.15;
    // The stored music and effect switches ("true"/"false"; absent: on).
    static constexpr const char* kSoundKey = "user_issound";
    static constexpr const char* kEffectKey = "user_iseffect";

    explicit GameApp(LaunchOptions options = {});
    ~GameApp() override;

    // The running GameApp, or nullptr.
    static GameApp* getInstance();

    // --- the engine's entries ---
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    platform::SurfaceAttributes getSurfaceAttributes() const override;
    void applicationScreenSizeChanged(int width, int height) override;

    // --- the game's operations, in slot order ---
    virtual void ReplaceSceneWithAnim(int kind, bool direct);
    // `frame`: the window's size in pixels that came with the report.
    virtual void applicationScreenOrientationChange(const char* flag, platform::Size frame);
    virtual void setResolutionSize(platform::Size size);
    virtual void setDefaultResolutionSize();
    virtual void setMinusLife();
    virtual void setPlusLife();
    virtual void setIsSound(bool on);
    virtual void setIsEffect(bool on);
    virtual void setLayerBusy(bool busy);
    virtual void showBrowser(const char* url);
    virtual void showIOSTovPage();
    virtual bool pressBackSimulate();
    virtual void saveUserData();
    virtual void loadUserData(bool check);
    virtual void saveFriendsData();
    virtual void loadFriendsData();
    virtual void saveDailyRequestLifeData();
    virtual void loadDailyRequestLifeData();
    virtual void resetDailyRequestLifeData();
    virtual void saveDailyRequestHelpData();
    virtual void loadDailyRequestHelpData();
    virtual void resetDailyRequestHelpData();
    virtual void saveRequestHelpData();
    virtual void loadRequestHelpData();
    virtual void saveRequestLifeData();
    virtual void loadRequestLifeData();
    virtual void saveReceiveHelpData();
    virtual void loadReceiveHelpData();
    virtual void saveReceiveLifeData();
    virtual void loadReceiveLifeData();
    virtual void saveHelpData();
    virtual void loadHelpData();
    virtual void GetUsersComplate(bool ok);
    virtual void httpNewUserAndLogin();
    virtual void httpNewUserAndLoginReconnect();
    virtual void complateUserLoader();
    virtual void httpgetMessages();
    virtual void onhttpgetMessages(bool hadNew);
    virtual std::string GetDeviceIDD();
    virtual std::string GetDeviceInfo();
    virtual void FBGetInvite(const char* text);
    virtual void FBGetGameInvite(const char* title, const char* text);
    virtual void allShare();
    virtual void FBLogin();
    virtual void FBLogout();
    virtual void FBLoginSuccess(const char* kept, const char* socialId, const char* fullName, const char* firstName,
                                const char* lastName, const char* ignored, const char* email, const char* genderText,
                                const char* friendsJson);
    virtual void FBLoginFailed();
    virtual bool isFBSessionValids();
    virtual platform::RefPtr<platform::Sprite> copySprite(platform::Sprite* sprite);
    virtual void FbPictureCompleted(const char* id, platform::Sprite* sprite, platform::Node* loader);
    virtual void httpFacebookPicture(const char* id);
    // A new sprite of the cached picture of `id`, cut to its centred square and sized to the
    // avatar box; null when it is not cached.
    platform::RefPtr<platform::Sprite> getFbPicture(const char* id);
    virtual void RegisterDevices(const char* fuid, const char* url, const char* deviceId);
    virtual void showVideoAds();
    virtual void GiveLifeVideo();
    virtual void StartVideo();
    virtual void CloseVideo();
    virtual void showMemory();
    virtual void fluryLogEvent(std::string event);

    // Social-story hook (1 sync, 2 level started, 3 completed, 4 failed); no effect here.
    void getOpenGraph(int story);

    // --- profile operations without a slot of their own ---
    // The stored part of a log-out: the guest account is active again (loaded and saved) and
    // the help records start afresh, all in one step of the store. The scene then asks the host.
    void logOutToGuest();
    // The score tables of the active account.
    ScoreTables& activeScores() { return user.userType == 1 ? socialScores : guestScores; }
    // A friend's help towards the gate of the player's open level; saves the help records.
    void creditHelp(const std::string& friendId);
    // The server confirmed `level`: every gate of that level opens.
    void openHelpGatesOfLevel(int level);
    // The gate of the player's open level was bought with gold; saves the help records.
    void openHelpGateWithGold();

    // Hands `event` to the current scene's layer as a one-shot action, so it runs in the next
    // update and not inside the caller. Dropped with no layer, and while busy unless `evenWhileBusy`.
    void forwardToLayer(std::function<void(SceneLayer&)> event, bool evenWhileBusy = false);

    // --- fields ---
    platform::Size designSize;
    platform::Size frameSize;
    int screenType = 0;
    float scaleFactor = 0;
    bool isLandscape = false;
    int selectedLevel = -1;
    std::string levelFileName;
    SceneLayer* currentLayer = nullptr;  // not owned: the tag-0 layer of the scene entered last
    bool isFirstScene = true;
    int playMode = 0;
    std::string testLevelText;
    std::string resultFolder;
    std::string resultPrefix;
    bool isBusy = false;
    bool nextLevelPending = false;
    bool isConnected = false;
    UserDM user;
    int isFirstSocialLogin = 0;
    int sceneKind = 0;
    int musicTrack = 1;
    bool socialLoginPending = false;
    bool socialSessionValid = false;
    bool isSound = true;
    bool isEffect = true;
    int messageCount = 0;
    std::string serviceBaseUrl;
    bool isLiked = false;
    bool isRated = false;
    int rateReward = 0;
    int likeReward = 0;
    bool showLikeRate = false;
    ScoreTables guestScores;
    ScoreTables socialScores;
    platform::RefPtr<platform::Layer> userLoader;     // the user sync in progress, or null
    platform::RefPtr<platform::Layer> messageLoader;  // the message poll in progress, or null

    // The social lists and the picture cache, one set for the process (the application lives as
    // long as the process; keeping them here lets each test start from nothing).
    std::vector<FBFriendsDM> arrayFBFriends;       // social-network friends from the login
    std::vector<GameFriendsDM> arrayGameFriends;   // "friends" of the last sync
    std::vector<GameFriendsDM> arrayGameFBFriends; // "fbfriends" of the last sync
    std::map<std::string, GameFriendsDM> arrayGameTotalFriends;  // both, by id (the first record stays)
    std::vector<std::string> arrayRequestLife;
    std::vector<std::string> arrayRequestHelp;
    std::vector<std::string> arrayReceiveLife;
    std::vector<std::string> arrayReceiveHelp;
    std::vector<std::string> arrayDailyRequestLife;
    std::vector<std::string> arrayDailyRequestHelp;
    std::vector<HelpMoldelDM> arrayHelp;
    std::map<std::string, platform::RefPtr<platform::Sprite>> arrayFBPictures;

private:
    std::string settingsPath_;
    // The settings file as read at the first start; a start again (every balancing run) reuses it.
    std::optional<Settings> settings_;
    // The current layer belongs to a loading scene, which has no relayout.
    bool currentIsLoading_ = false;
    std::set<std::string> picturesLoading_;  // one download per id at a time
};
