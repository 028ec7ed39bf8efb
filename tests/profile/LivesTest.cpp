/*
 * Drives a GameApp on a virtual clock to check how lives are lost, regained and shown.
 * user.timeStamp holds the moment by which the last missing life is due, with 0 for none. Losing a
 * life pushes it back by 1799 seconds; a one-second tick compares it with the clock, hands lives
 * back and leaves the timer text in a member that the tests read. Lives and refill time change
 * together, so most tests check both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "profile/LifeRegeneration.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

class Lives : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        start();
        T = long(harness->now());
    }
    // Starts the scene's one-second tick, as a base-layer scene does when it comes up.
    void runTick() {
        // The callback also runs as the counter starts, so the text can be checked straight after
        // this call without moving the clock.
        runLifeCounter(*harness->scene(), [this] { shown = lifeTimerText(app->user, long(harness->now())); });
    }
    // Moves the virtual clock to T + `seconds`.
    void at(long seconds) { harness->advance(double(T + seconds) - harness->now()); }

    // A snapshot in whole seconds, to be taken again whenever a test sets the clock or replaces
    // the harness.
    long T = 0;
    std::string shown;
};

TEST_F(Lives, LosingALifeMovesTheRefillTime) {
    // A count above five is treated as five, so 7 drops to 4, while zero and negative counts leave
    // both fields alone. A refill time already set is extended from where it stands, not from now:
    // T+100 becomes T+1899.
    struct Case {
        int life, timeStamp;
        int lifeAfter;
        long timeStampAfter;  // relative to T; 0 means none
    } cases[] = {
        {5, 0, 4, 1799}, {4, 100, 3, 100 + 1799}, {7, 0, 4, 1799}, {0, 0, 0, 0}, {-2, 50, -2, 50}, {1, 9, 0, 9 + 1799},
    };
    for (const Case& c : cases) {
        app->user.life = c.life;
        // Zero has to stay a plain 0 here, since adding T would turn "no refill time" into a real
        // one.
        app->user.timeStamp = c.timeStamp ? int(T + c.timeStamp) : 0;
        app->setMinusLife();
        EXPECT_EQ(app->user.life, c.lifeAfter) << c.life;
        EXPECT_EQ(app->user.timeStamp, c.timeStampAfter ? T + c.timeStampAfter : 0) << c.life;
    }
}

TEST_F(Lives, GainingALifeNeverPassesFiveAndClearsTheRefillTimeAtFive) {
    app->user.life = 5;
    app->user.timeStamp = 0;
    app->setPlusLife();
    EXPECT_EQ(app->user.life, 5);
    app->user.life = 3;
    app->user.timeStamp = int(T + 2000);
    app->setPlusLife();
    EXPECT_EQ(app->user.life, 4);
    EXPECT_EQ(app->user.timeStamp, T + 2000) << "a received life does not move the refill time";
    app->setPlusLife();
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->user.timeStamp, 0);
}

TEST_F(Lives, OneLifeComesBackAfterTheFullPeriod) {
    app->setMinusLife();
    EXPECT_EQ(app->user.timeStamp, T + 1799);
    runTick();
    EXPECT_EQ(shown, "29:59");
    at(60);
    EXPECT_EQ(shown, "28:59");
    at(1799);
    // A wait of zero does not bring the life yet. It arrives one second later, so 1799 seconds
    // plus that one make the full 1800.
    EXPECT_EQ(app->user.life, 4);
    EXPECT_EQ(shown, "00:00");
    at(1800);
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->user.timeStamp, 0);
    EXPECT_EQ(shown, "Full");
}

TEST_F(Lives, ThreeLostLivesComeBackOnePeriodApart) {
    app->setMinusLife();
    at(10);
    app->setMinusLife();
    at(20);
    app->setMinusLife();
    EXPECT_EQ(app->user.timeStamp, T + 3 * 1799);
    runTick();
    // The refill time is T+5397. At 1797 there are 3600 seconds left, two whole periods and so
    // three missing lives; at 1798 the 3599 left mean only two. The last life needs the second
    // after zero, hence 5398.
    struct Step {
        long at;
        int life;
    } steps[] = {{1797, 2}, {1798, 3}, {3597, 3}, {3598, 4}, {5397, 4}, {5398, 5}};
    for (const Step& s : steps) {
        at(s.at);
        EXPECT_EQ(app->user.life, s.life) << "T+" << s.at;
    }
    EXPECT_EQ(shown, "Full");
}

TEST_F(Lives, TheTimerTellsTheTruthAfterTheClockIsSetBack) {
    app->user.life = 2;
    app->user.timeStamp = int(T + 3 * 1799);
    harness->clock().set(double(T - 24 * 3600));
    // The stored refill time now lies a day and 5397 seconds ahead. The tick cuts it to what three
    // missing lives need, 3 * 1800 - 1 = 5399 seconds, and 5399 % 1800 = 1799 reads as 29:59.
    T = long(harness->now());
    runTick();
    EXPECT_EQ(shown, "29:59");
    // Every shown time is the wait for the next life, less the second of the tick that brings it.
    struct Second {
        int life;
        std::string shown;
    };
    // The index is the second since T, so entry 0 is the state right after the tick started.
    std::vector<Second> seconds{{app->user.life, shown}};
    for (long t = 1; t <= 3 * 1800; ++t) {
        at(t);
        seconds.push_back({app->user.life, shown});
    }
    for (size_t t = 0; t < seconds.size() && seconds[t].life < 5; ++t) {
        const std::string& text = seconds[t].shown;
        ASSERT_EQ(text.size(), 5u) << "T+" << t << ": " << text;
        // At t = 0 the text 29:59 gives 0 + 1799 + 1 = 1800: entry 1799 must still have two lives
        // and entry 1800 three.
        size_t next = t + size_t(std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3))) + 1;
        ASSERT_LT(next, seconds.size()) << "T+" << t << ": " << text;
        EXPECT_EQ(seconds[next - 1].life, seconds[t].life) << "T+" << t << ": " << text;
        EXPECT_EQ(seconds[next].life, seconds[t].life + 1) << "T+" << t << ": " << text;
    }
    EXPECT_EQ(seconds[1800].life, 3);
    EXPECT_EQ(seconds[3600].life, 4);
    EXPECT_EQ(seconds[5400].life, 5);
    EXPECT_EQ(seconds[5400].shown, "Full");
}

TEST_F(Lives, ARefillTimeAtTheEndOfTheIntegersStaysThere) {
    app->user.life = 3;
    // Adding 1799 here would overflow an int, so the sum has to stop at INT_MAX.
    app->user.timeStamp = INT_MAX - 100;
    app->setMinusLife();
    EXPECT_EQ(app->user.life, 2);
    EXPECT_EQ(app->user.timeStamp, INT_MAX);
    app->setMinusLife();
    EXPECT_EQ(app->user.timeStamp, INT_MAX);
    runTick();
    EXPECT_EQ(app->user.timeStamp, T + 4 * 1800 - 1) << "the tick brings it back to what the lives need";
}

TEST_F(Lives, LivesRegenerateWhileTheGameIsClosed) {
    app->user.life = 2;
    app->user.timeStamp = int(T + 3 * 1799);
    app->saveUserData();
    app.reset();
    harness.reset();
    HarnessOptions later;
    // Two hours is past the refill time of T+5397, so all three lives are due. Loading does not
    // add them; the tick then gives one per second, starting with its first run.
    later.epoch = double(T + 2 * 3600);
    makeHarness(later);
    app = std::make_unique<GameApp>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(app->user.life, 2);
    T = long(harness->now());
    runTick();
    EXPECT_EQ(app->user.life, 3);
    at(1);
    EXPECT_EQ(app->user.life, 4);
    at(2);
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->user.timeStamp, 0);
    EXPECT_EQ(shown, "Full");
    shown.clear();
    at(10);
    EXPECT_EQ(shown, "") << "the tick stopped once the lives were full";
}

TEST_F(Lives, DisplayRule) {
    // The timer shows the rest of the current period only: 4025 % 1800 = 425 seconds, or 07:05,
    // and 8995 % 1800 = 1795, or 29:55. A refill time already past shows 00:00, and a missing one
    // shows Full even with three lives.
    struct Case {
        int life;
        long untilRefill;  // seconds from now; 0 means no refill time
        const char* count;
        const char* timer;
    } cases[] = {
        {5, 0, "5", "Full"},       {3, 0, "3", "Full"},        {4, 425, "4", "07:05"},
        {2, 3600 + 425, "2", "07:05"}, {4, -10, "4", "00:00"}, {7, 100, "5", "Full"},
        {0, 5 * 1799, "0", "29:55"},
    };
    for (const Case& c : cases) {
        UserDM u;
        u.life = c.life;
        u.timeStamp = c.untilRefill ? int(T + c.untilRefill) : 0;
        EXPECT_EQ(lifeCountText(u), c.count) << c.life;
        EXPECT_EQ(lifeTimerText(u, T), c.timer) << c.life << " " << c.untilRefill;
    }
}
