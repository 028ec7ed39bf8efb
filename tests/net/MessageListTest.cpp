// The friends' messages read from their stored records, and taken out and put back: odd records,
// a friend with several messages, and a list that changed while a gift was on its way.
#include <gtest/gtest.h>

#include "net/MessageList.h"
#include "tests/app/GameAppFixture.h"

using namespace kelvara::test;

namespace {

class MessageListTest : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        start();
    }
};

TEST_F(MessageListTest, RecordsSplitAtTheFirstSeparatorOnly) {
    app->arrayRequestLife = {"A*=tov=*Ann*=tov=*Lee", "no-separator", "*=tov=*Nameless"};
    std::vector<std::pair<std::string, std::string>> got;
    for (const MessagesDM& m : net::messageItems(*app)) got.emplace_back(m.fuid, m.fname);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"", "Nameless"}, {"no-separator", ""}, {"A", "Ann*=tov=*Lee"}}));
}

TEST_F(MessageListTest, TakingIsPerMessageAndPuttingBackRestoresWhatWasThere) {
    app->arrayRequestHelp = {"F*=tov=*first", "G*=tov=*other", "F*=tov=*second"};
    app->messageCount = 3;
    net::TakenMessage taken;
    ASSERT_TRUE(net::takeMessage(*app, net::kRequestHelp, "F", taken));
    EXPECT_EQ(taken.record, "F*=tov=*first") << "the oldest of the friend's requests";
    EXPECT_EQ(app->arrayRequestHelp, (std::vector<std::string>{"G*=tov=*other", "F*=tov=*second"}));
    EXPECT_EQ(app->messageCount, 2);

    net::TakenMessage none;
    EXPECT_FALSE(net::takeMessage(*app, net::kReceiveHelp, "F", none)) << "another kind is another list";
    EXPECT_FALSE(net::takeMessage(*app, 9, "F", none));
    EXPECT_EQ(app->messageCount, 2);

    net::restoreMessage(*app, taken);
    EXPECT_EQ(app->arrayRequestHelp, (std::vector<std::string>{"F*=tov=*first", "G*=tov=*other", "F*=tov=*second"}));
    EXPECT_EQ(app->messageCount, 3);

    // The list shrank while the gift was away: the message goes back at its end.
    ASSERT_TRUE(net::takeMessage(*app, net::kRequestHelp, "F", taken));
    ASSERT_TRUE(net::takeMessage(*app, net::kRequestHelp, "F", none));
    app->arrayRequestHelp.clear();
    app->messageCount = 0;
    net::restoreMessage(*app, none);
    EXPECT_EQ(app->arrayRequestHelp, std::vector<std::string>{"F*=tov=*second"});
    EXPECT_EQ(app->messageCount, 1);

    // An unread count already at 0 stays at 0.
    ASSERT_TRUE(net::takeMessage(*app, net::kRequestHelp, "F", taken));
    ASSERT_EQ(app->messageCount, 0);
    app->arrayRequestHelp = {"F*=tov=*again"};
    ASSERT_TRUE(net::takeMessage(*app, net::kRequestHelp, "F", taken));
    EXPECT_EQ(app->messageCount, 0);
}

}  // namespace
