/*
 * Tests spending gold and using what it bought, through signed requests like the game's. Each test
 * starts with one person made by a sync; buy() and use() then change the stored amounts, and
 * state() reads them back by syncing again. The tests tell apart a price the service does not ask,
 * which is an HTTP error, and a right price the person cannot pay, which is a normal answer with
 * error 1.
 */
#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

class ServiceGold : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // After a skip or a failure game_ may be null, and sync() would call through it.
        if (stopped()) return;
        SyncBody p;
        p.fuid = fuid_;
        sync(p);
    }
    // The digest joins mode, gold and level in that order between the two salts; it has to cover
    // the very texts sent in the body.
    Json::Value buy(int mode, int gold, int level, int* status = nullptr) {
        const std::string m = std::to_string(mode), g = std::to_string(gold), l = std::to_string(level);
        return post("buyentity.php",
                    "fuid=" + fuid_ + "&mode=" + m + "&gold=" + g + "&level=" + l + "&hdata=" +
                        MD5::hex(salt_ + fuid_ + m + g + l + salt_),
                    status);
    }
    Json::Value use(int mode, int level, int* status = nullptr) {
        const std::string m = std::to_string(mode), l = std::to_string(level);
        // The signature has the mode before the level, the body the level first.
        return post("powerups.php",
                    "fuid=" + fuid_ + "&level=" + l + "&mode=" + m + "&hdata=" + MD5::hex(salt_ + fuid_ + m + l + salt_),
                    status);
    }
    Json::Value state() {
        SyncBody p;
        p.fuid = fuid_;
        return sync(p);
    }
    const std::string fuid_ = "abcde-fghij-klmno-pqrst-uvwxyz1234";
};

TEST_P(ServiceGold, ABoughtPackIsPaidFromTheStoredGoldAndUsedOneByOne) {
    // The amounts below depend on this: 10 - 9 leaves 1, too little for the next price of 15.
    ASSERT_EQ(settings_.startingGold, 10);
    Json::Value a = buy(12, 9, 3);  // a pin on the level map
    EXPECT_EQ(a["fuid"].asString(), fuid_);
    EXPECT_EQ(a["error"].asInt(), 0);
    EXPECT_EQ(a["mode"].asInt(), 12);
    EXPECT_EQ(a["gold"].asInt(), 1);
    EXPECT_EQ(a["pow1"].asInt(), settings_.powerUpPack);
    Json::Value poor = buy(12, 15, 3);  // in a level: not enough gold left
    EXPECT_EQ(poor["error"].asInt(), 1);
    EXPECT_EQ(poor["gold"].asInt(), 1);
    EXPECT_EQ(poor["pow1"].asInt(), settings_.powerUpPack);

    Json::Value used = use(12, 7);
    EXPECT_EQ(used["mode"].asInt(), 12);
    EXPECT_EQ(used["pow1"].asInt(), settings_.powerUpPack - 1);
    // Starts at 1 because one use is already spent above; together they empty the pack, so the
    // next use is answered with 409 and no fuid.
    for (int i = 1; i < settings_.powerUpPack; ++i) use(12, 7);
    int status = 0;
    EXPECT_FALSE(use(12, 7, &status).isMember("fuid"));
    EXPECT_EQ(status, 409);
    Json::Value s = state();
    EXPECT_EQ(s["gold"].asInt(), 1);
    EXPECT_EQ(s["pow1"].asInt(), 0);
}

TEST_P(ServiceGold, PricesTheServiceDoesNotAskAreRefusedAndChargeNothing) {
    int status = 0;
    // Pairs of mode and gold; each must be refused with 400, and the stored 10 gold must still be
    // there afterwards.
    for (auto [mode, gold] : {std::pair{12, 1}, {12, 0}, {2, 5}, {10, 13}, {3, 9}}) {
        EXPECT_FALSE(buy(mode, gold, 3, &status).isMember("fuid")) << mode << " " << gold;
        EXPECT_EQ(status, 400) << mode << " " << gold;
    }
    EXPECT_EQ(state()["gold"].asInt(), 10);
    // 10 - 4 leaves 6, so the prices of 24 and 15 that follow are valid but too high, and the gold
    // stays at 6.
    EXPECT_EQ(buy(1, 4, 0)["gold"].asInt(), 6);     // a life
    EXPECT_EQ(buy(10, 24, 3)["error"].asInt(), 1);  // the second extension on the map, 24 gold
    Json::Value time = buy(11, 15, 3);              // 25 seconds more, the first in a level
    EXPECT_EQ(time["error"].asInt(), 1);
    EXPECT_EQ(time["gold"].asInt(), 6);
    EXPECT_EQ(state()["gold"].asInt(), 6);
}

KELVARA_ON_EVERY_STORAGE(ServiceGold);

}  // namespace
}  // namespace kelvara::test
