#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

class ServiceMessages : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        if (stopped()) return;
        for (const char* id : {"7001", "7002"}) {
            SyncBody p;
            p.fuid = id;
            p.usertype = 1;
            sync(p);
        }
    }
    Json::Value ask(const char* path, const std::string& fuid, const std::string& fname, const std::string& friends,
                    int* status = nullptr) {
        return post(path, "fuid=" + fuid + "&fname=" + enc(fname) + "&friends=" + enc(friends) + "&hdata=" +
                              MD5::hex(salt_ + friends + fuid + fname + salt_),
                    status);
    }
    int give(const char* path, const std::string& fuid, const std::string& fname, const std::string& to) {
        int status = 0;
        post(path, "fuid=" + fuid + "&tfuid=" + to + "&fname=" + enc(fname) + "&hdata=" +
                       MD5::hex(salt_ + to + fuid + fname + salt_),
             &status);
        return status;
    }
    Json::Value poll(const std::string& fuid) {
        return post("getmessages.php", "fuid=" + fuid + "&hdata=" + MD5::hex(salt_ + fuid + salt_));
    }
    Json::Value syncOf(const std::string& fuid) {
        SyncBody p;
        p.fuid = fuid;
        p.usertype = 1;
        return sync(p);
    }
};

TEST_P(ServiceMessages, ARequestReachesThePlayingFriendOnceAndItsAnswerComesBackOnce) {
    // 7003 has no game account: nothing is kept for it.
    Json::Value sent = ask("sendliferequest.php", "7001", "Ana & Co", "[\"7002\",\"7003\"]\n");
    EXPECT_EQ(sent["sent"].asInt(), 1);
    EXPECT_EQ(ask("sendliferequest.php", "7001", "Ana & Co", "[\"7002\"]\n")["sent"].asInt(), 0);
    EXPECT_EQ(give("sendlife.php", "7002", "Ben", "7001"), 409);  // not delivered yet

    Json::Value mail = poll("7002");
    EXPECT_EQ(mail["fuid"].asString(), "7002");
    ASSERT_EQ(mail["lrequests"].size(), 1u);
    EXPECT_EQ(mail["lrequests"][0]["fuid"].asString(), "7001");
    EXPECT_EQ(mail["lrequests"][0]["fname"].asString(), "Ana & Co");
    EXPECT_TRUE(poll("7002")["lrequests"].empty());

    EXPECT_EQ(give("sendlife.php", "7002", "Ben", "7001"), 200);
    EXPECT_EQ(give("sendlife.php", "7002", "Ben", "7001"), 409);  // one life per request
    EXPECT_EQ(give("sendhelp.php", "7002", "Ben", "7001"), 409);  // nobody asked for help
    Json::Value a = syncOf("7001");
    ASSERT_EQ(a["lifes"].size(), 1u);
    EXPECT_EQ(a["lifes"][0]["fuid"].asString(), "7002");
    EXPECT_EQ(a["lifes"][0]["fname"].asString(), "Ben");
    EXPECT_TRUE(a["helps"].empty());
    EXPECT_TRUE(poll("7001")["lifes"].empty());

    // Answered, the request may be made again.
    EXPECT_EQ(ask("sendliferequest.php", "7001", "Ana", "[\"7002\"]\n")["sent"].asInt(), 1);
}

TEST_P(ServiceMessages, TheWaitBeforeAskingAgainRunsFromTheFirstRequestForEachKind) {
    EXPECT_TRUE(syncOf("7001")["requesttimedif"].asBool());
    ask("sendhelprequest.php", "7001", "Ana", "[\"7002\"]\n");
    now_ += 3600;
    ask("sendhelprequest.php", "7001", "Ana", "[\"7002\"]\n");
    Json::Value a = syncOf("7001");
    EXPECT_FALSE(a["requesthelptimedif"].asBool());
    EXPECT_TRUE(a["requesttimedif"].asBool());
    now_ += settings_.requestWaitSeconds - 3600 - 1;
    EXPECT_FALSE(syncOf("7001")["requesthelptimedif"].asBool());
    now_ += 1;
    EXPECT_TRUE(syncOf("7001")["requesthelptimedif"].asBool());
    EXPECT_TRUE(syncOf("7001")["requesthelptimedif"].asBool());
    EXPECT_EQ(poll("7002")["hrequests"].size(), 1u);
}

TEST_P(ServiceMessages, LikeAndRateRewardsAreGivenOncePerPlayer) {
    auto reward = [&](int type) {
        const std::string t = std::to_string(type);
        return post("likerate.php", "hdata=" + MD5::hex(salt_ + "7001" + t) + "&fuid=7001&type=" + t);
    };
    Json::Value like = reward(1);
    EXPECT_EQ(like["fuid"].asString(), "7001");
    EXPECT_EQ(like["error"].asInt(), 0);
    EXPECT_EQ(like["type"].asInt(), 1);
    EXPECT_EQ(like["gold"].asInt(), settings_.likeReward);
    EXPECT_EQ(reward(1)["error"].asInt(), 1);
    EXPECT_EQ(reward(0)["gold"].asInt(), settings_.rateReward);
    Json::Value a = syncOf("7001");
    EXPECT_EQ(a["gold"].asInt(), settings_.startingGold + settings_.likeReward + settings_.rateReward);
    EXPECT_EQ(a["islike"].asInt(), 1);
    EXPECT_EQ(a["israte"].asInt(), 1);
    EXPECT_EQ(syncOf("7002")["islike"].asInt(), 0);
}

TEST_P(ServiceMessages, SupportPostsNeedTheAccessKey) {
    std::string body = "name=Ana Berger&email=" + enc("ana+x@example.com") +
                       "&origin=Mobil&topicId=1&subject=Android&message=" + enc("Hello & bye<br><br>") +
                       "&user=7001&kdata=";
    int status = 0;
    post("support/api/soap/send.php", body + settings_.supportKey, &status);
    EXPECT_EQ(status, 200);
    post("support/api/soap/send.php", body + "wrong", &status);
    EXPECT_EQ(status, 403);
}

KELVARA_ON_EVERY_STORAGE(ServiceMessages);

}  // namespace
}  // namespace kelvara::test
