#include <gtest/gtest.h>

#include <climits>

#include "app/JsonText.h"
#include "profile/ScoreTables.h"

namespace {

// The stored text as the JSON writer makes it from the tables.
std::string writtenByJson(const ScoreTables& t) {
    Json::Value us(Json::arrayValue), uss(Json::arrayValue), ust(Json::arrayValue);
    for (int i = 0; i < ScoreTables::kLevels; ++i) {
        us.append(t.best[size_t(i)]);
        uss.append(bool(t.unsent[size_t(i)]));
        ust.append(t.stars[size_t(i)]);
    }
    Json::Value root(Json::objectValue);
    root["us"] = us;
    root["uss"] = uss;
    root["ust"] = ust;
    return jsontext::write(root);
}

TEST(ScoreTablesText, IsTheJsonWritersTextForEveryKindOfEntry) {
    ScoreTables t;
    EXPECT_EQ(t.toStoredText(), writtenByJson(t)) << "empty tables";
    t.recordResult(1, 120, 2);
    t.recordResult(4999, 987654, 3);
    t.best[17] = -40;  // a stored text may hold anything the reader accepts
    t.stars[18] = INT_MIN;
    t.best[19] = INT_MAX;
    t.unsent.set(0);
    EXPECT_EQ(t.toStoredText(), writtenByJson(t));
}

TEST(ScoreTablesText, FollowsEveryChangeOfTheTables) {
    ScoreTables t;
    const std::string empty = t.toStoredText();
    t.recordResult(3, 150, 1);
    const std::string recorded = t.toStoredText();
    EXPECT_NE(recorded, empty);
    // The fields are public: a change made through them shows too.
    t.best[3] = 151;
    EXPECT_EQ(t.toStoredText(), writtenByJson(t));
    t.unsent.reset(3);
    EXPECT_EQ(t.toStoredText(), writtenByJson(t));
    t.stars[3] = 3;
    EXPECT_EQ(t.toStoredText(), writtenByJson(t));
    t.clear();
    EXPECT_EQ(t.toStoredText(), empty);

    ScoreTables read;
    ASSERT_TRUE(read.fromStoredText(recorded));
    EXPECT_EQ(read.toStoredText(), recorded);
}

}  // namespace
