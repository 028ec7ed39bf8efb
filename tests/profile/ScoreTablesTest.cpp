/*
 * Checks the stored text of ScoreTables against the JSON writer's output, and checks when that
 * text is made anew. toStoredText returns a handle: unchanged tables must return the same handle,
 * while a change must give a new text and leave the old one intact. The step table runs on one
 * object, so the order of its rows matters. A last test covers the text shared by empty tables,
 * reading back, and levels outside the range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/JsonText.h"
#include "profile/ScoreTables.h"

namespace {

// The stored text as the JSON writer makes it from the tables.
std::string writtenByJson(const ScoreTables& t) {
    // Three parallel arrays, indexed by level, with an entry for every level even when it has no
    // result. The middle one holds booleans.
    Json::Value us(Json::arrayValue), uss(Json::arrayValue), ust(Json::arrayValue);
    for (int i = 0; i < ScoreTables::kLevels; ++i) {
        us.append(t.best(i));
        uss.append(t.unsent(i));
        ust.append(t.stars(i));
    }
    Json::Value root(Json::objectValue);
    root["us"] = us;
    root["uss"] = uss;
    root["ust"] = ust;
    return jsontext::write(root);
}

TEST(ScoreTablesText, IsTheJsonWritersTextForEveryKindOfEntry) {
    ScoreTables t;
    EXPECT_EQ(*t.toStoredText(), writtenByJson(t)) << "empty tables";
    t.recordResult(1, 120, 2);
    t.recordResult(4999, 987654, 3);
    t.recordResult(0, 0, 0);
    // The service's answer may hold anything the reader accepts.
    t.setConfirmedResult(17, -40, 0);
    // Confirmed values are stored as given, without a lower limit, so the text writer has to cope
    // with negative numbers down to INT_MIN.
    t.setConfirmedResult(18, 0, INT_MIN);
    t.setConfirmedResult(19, INT_MAX, 1);
    EXPECT_EQ(*t.toStoredText(), writtenByJson(t));
}

// Each step runs on the tables the steps before it left; level 3 is the one they change.
TEST(ScoreTablesText, FollowsEveryChangeAndIsKeptWhileNothingChanges) {
    // Recording only raises best and stars, each on its own: 10 points with 2 stars after 151 and
    // 1 gives 151 and 2. Confirming overwrites both, even downwards, and clears the unsent mark.
    // Recording on a sent level sets that mark again even if nothing improved, which counts as a
    // change.
    struct Step {
        const char* what;
        std::function<void(ScoreTables&)> apply;
        bool changes;
        int best, stars;  // of level 3 afterwards
        bool unsent;
    } steps[] = {
        {"clear of empty tables", [](ScoreTables& t) { t.clear(); }, false, 0, 0, false},
        {"a first result", [](ScoreTables& t) { t.recordResult(3, 150, 1); }, true, 150, 1, true},
        {"the same result again", [](ScoreTables& t) { t.recordResult(3, 150, 1); }, false, 150, 1, true},
        {"a lower result", [](ScoreTables& t) { t.recordResult(3, 100, 0); }, false, 150, 1, true},
        {"a better score only", [](ScoreTables& t) { t.recordResult(3, 151, 0); }, true, 151, 1, true},
        {"more stars only", [](ScoreTables& t) { t.recordResult(3, 10, 2); }, true, 151, 2, true},
        {"a result outside the tables", [](ScoreTables& t) { t.recordResult(5000, 1, 1); }, false, 151, 2, true},
        {"sent", [](ScoreTables& t) { t.markSent(3); }, true, 151, 2, false},
        {"sent again", [](ScoreTables& t) { t.markSent(3); }, false, 151, 2, false},
        {"a level without results sent", [](ScoreTables& t) { t.markSent(4); }, false, 151, 2, false},
        {"sent outside the tables", [](ScoreTables& t) { t.markSent(-1); }, false, 151, 2, false},
        {"a lower result of a sent level", [](ScoreTables& t) { t.recordResult(3, 0, 0); }, true, 151, 2, true},
        {"confirmed as it is", [](ScoreTables& t) { t.setConfirmedResult(3, 151, 2); }, true, 151, 2, false},
        {"confirmed lower", [](ScoreTables& t) { t.setConfirmedResult(3, 90, 1); }, true, 90, 1, false},
        {"confirmed the same again", [](ScoreTables& t) { t.setConfirmedResult(3, 90, 1); }, false, 90, 1, false},
        {"confirmed outside the tables", [](ScoreTables& t) { t.setConfirmedResult(5000, 5, 5); }, false, 90, 1, false},
        {"clear", [](ScoreTables& t) { t.clear(); }, true, 0, 0, false},
        {"clear again", [](ScoreTables& t) { t.clear(); }, false, 0, 0, false},
        {"a stored text read", [](ScoreTables& t) { t.fromStoredText(R"({"us":[0,0,0,40],"uss":[0,0,0,1]})"); }, true,
         40, 0, true},
        {"an empty text read", [](ScoreTables& t) { t.fromStoredText(""); }, true, 0, 0, false},
        {"a text that is no object read", [](ScoreTables& t) { t.fromStoredText("[1]"); }, false, 0, 0, false},
    };
    ScoreTables t;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto before = t.toStoredText();
        // A copy of the characters is needed besides the handle, because comparing the handle with
        // itself would miss an edit made in place.
        const std::string beforeText = *before;
        s.apply(t);
        EXPECT_EQ(t.best(3), s.best);
        EXPECT_EQ(t.stars(3), s.stars);
        EXPECT_EQ(t.unsent(3), s.unsent);
        const auto after = t.toStoredText();
        EXPECT_EQ(*after, writtenByJson(t));
        EXPECT_EQ(*before, beforeText) << "a text handed out never changes";
        // Changed tables are compared by content and unchanged ones by handle, since an equal but
        // rewritten text would also be wrong.
        if (s.changes) EXPECT_NE(*after, beforeText);
        else EXPECT_EQ(after, before) << "unchanged tables hand out the text they wrote";
        EXPECT_EQ(t.toStoredText(), after) << "a second call writes nothing";
    }
}

TEST(ScoreTablesText, TablesWithoutResultsShareOneTextAndReadBackWhatTheyWrote) {
    ScoreTables fresh, cleared;
    cleared.recordResult(12, 300, 3);
    const std::string recorded = *cleared.toStoredText();
    cleared.clear();
    // Compares handles, not characters: clearing has to lead back to the very text that untouched
    // tables use.
    EXPECT_EQ(cleared.toStoredText(), fresh.toStoredText());

    ScoreTables read;
    ASSERT_TRUE(read.fromStoredText(recorded));
    EXPECT_EQ(*read.toStoredText(), recorded);
    EXPECT_EQ(read.best(12), 300);
    EXPECT_EQ(read.stars(12), 3);
    EXPECT_TRUE(read.unsent(12));
    // The nearest invalid levels on both sides read as no result instead of reaching outside the
    // tables.
    for (int level : {-1, ScoreTables::kLevels}) {
        EXPECT_EQ(read.best(level), 0) << level;
        EXPECT_EQ(read.stars(level), 0) << level;
        EXPECT_FALSE(read.unsent(level)) << level;
    }
}

}  // namespace
