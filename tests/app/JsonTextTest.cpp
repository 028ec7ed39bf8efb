#include <gtest/gtest.h>

#include <string>

#include "app/JsonText.h"
#include "tests/support/LogCapture.h"

// A text is refused on its length alone: the parser never sees one above the cap.
TEST(JsonText, TextsAboveTheCapAreRefusedNamingTheCap) {
    const std::string quotedAtCap = "\"" + std::string(jsontext::kMaxTextBytes - 2, 'a') + "\"";
    Json::Value v;
    ASSERT_TRUE(jsontext::parse(quotedAtCap, v));
    EXPECT_EQ(v.asString().size(), jsontext::kMaxTextBytes - 2);

    kelvara::test::LogCapture log;
    EXPECT_FALSE(jsontext::parse(quotedAtCap + " ", v));
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(log.errorsWith(std::to_string(jsontext::kMaxTextBytes)), 1);
}
