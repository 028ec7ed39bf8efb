#pragma once
// The result dialog of an attempt, in three looks. Completed: the score counts up, the earned
// stars arrive one by one with a burst of sparks each, confetti keeps falling, and "Next Level"
// leads on. Failed: a broken heart with the "-1" of the spent life, "Retry", and "+5 Moves" (or
// "+25 Time" in a time level) to buy the attempt a little more. Continue: after such a purchase,
// "Continue" lets play resume. Closing it with its close button goes back to the level map;
// closing it to open a purchase keeps the game scene, and the purchase brings it back.
//
// Children by tag: 3 the inset panel, 10 close, 11 "Next Level", 12 "Retry", 16 "+5 Moves",
// 32 "Continue", 33 "+25 Time", 13 and 14 the titles, 15 the score, 17 the broken heart, 18 "-1",
// 19 and 20 the success and failure backgrounds, 21 and 22 their light rays, 50 to 52 the stars,
// 60 to 62 their backgrounds.
#include "board/GameEndPopups.h"
#include "ui/HorizontalPopup.h"
#include "ui/ScreenPopupGameFinish.h"

namespace platform {
class ParticleSystem;
class Sprite;
}  // namespace platform

class PopupGameFinish : public HorizontalPopup, public GameFinishPopup {
public:
    enum Tag {
        kTagArea = 3,
        kTagClose = 10,
        kTagNext = 11,
        kTagRetry = 12,
        kTagTitle = 13,
        kTagFailTitle = 14,
        kTagScore = 15,
        kTagPlusMoves = 16,
        kTagHeart = 17,
        kTagLifeLost = 18,
        kTagCompleteBg = 19,
        kTagFailBg = 20,
        kTagLight = 21,
        kTagFailLight = 22,
        kTagContinue = 32,
        kTagPlusTime = 33,
        kTagStar = 50,      // + i
        kTagStarBack = 60,  // + i
    };
    enum Mode { kModeNone = -1, kModeCompleted = 0, kModeFailed = 1, kModeContinue = 2 };
    static constexpr int kHeaderCreated = 1, kHeaderSuccess = 2, kHeaderFailure = 5;
    static constexpr int kConfettiZ = 40;
    static constexpr double kCounterTick = 0.002;
    static constexpr double kStarSpacing = 0.4;

    static platform::RefPtr<PopupGameFinish> create();

    using HorizontalPopup::showPopup;
    void showPopup(platform::Node* from, bool lock) override;
    // At rest: the completed look starts counting and throwing confetti.
    void showEnd() override;
    // The close button: back to the level map once the popup has gone.
    void pressClosePopup(platform::Node* sender) override;
    void closePopupEnd(bool closeLock) override;
    void showSubPopup() override;
    void closeSubPopup() override;

    virtual void pressRetry(platform::Node* sender);
    virtual void pressNext(platform::Node* sender);
    virtual void pressResume(platform::Node* sender);
    // "+5 Moves" and "+25 Time".
    virtual void pressPlusLife(platform::Node* sender);

    void setLevelComplate(int score, int stars) override;
    void setLevelFail(int level, int moves, int counterType) override;
    void setLevelResume() override;

    virtual void startStar(platform::Sprite* star, int index);
    virtual void startParticial(platform::Sprite* star, int index);
    virtual void endParticalEffect(platform::ParticleSystem* system);
    virtual void startCounter(int target);
    virtual void startParticialEffect();

    int resultMode = kModeNone;
    int score = 0;
    int stars = 0;
    int countedScore = 0;
    int countStep = 0;
    int failedLevel = 0;
    int continueCount = 0;
    bool isTimeLevel = false;
    bool returnToMap = true;

protected:
    void reloadLayout() override { PopupGameFinishLayout::reload(); }
    PopupMotion motion() const override { return motionOf(PopupGameFinishLayout::get()); }
    void buildFrame() override;
    void buildContent() override;

private:
    void show(int tag, bool visible);
    void enable(int tag);
    // Light rays `tag` shown and turning once around every `seconds` / 2; the other rays hidden.
    void turnRays(int tag, double seconds);
    void showStars(bool visible);
    double scaled(double seconds) const { return seconds / speed; }
};
