/*
 * Checks which requests the service accepts before it acts on them. The form decoder is tested on
 * its own, then whole requests go through the fixture, which supplies the salt and posts them. The
 * refusal tests share one pattern: a request with a single thing wrong, a check of the status,
 * then a correct sync whose empty scores show that nothing was stored on the way. The two aliases
 * of one fixture give the suites separate names, and the macros at the end instantiate both.
 */
#include "server/FormFields.h"
#include "tests/server/ServiceFixture.h"

namespace kelvara::test {
namespace {

TEST(ServiceForm, DecodingUndoesTheGameEncoderForEveryByte) {
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end. Byte 0
    // is left out.
    for (int c = 1; c < 256; ++c) all += char(c);
    for (const std::string& value : {std::string("Tom & Jerry+1 = 100%"), std::string("Łódź ünïcödé 日本"), all}) {
        service::FormFields f;
        // The value of "b" contains the separators themselves: a decoder that unescaped before
        // splitting would cut it at '=' and '&'.
        ASSERT_TRUE(f.parse("a=" + enc(value) + "&b=" + enc("x=y&z")));
        EXPECT_EQ(f.get("a"), value);
        EXPECT_EQ(f.get("b"), "x=y&z");
    }
}

TEST(ServiceForm, BodiesTheGameCannotWriteAreRefusedWhole) {
    // In turn: a digit that is not hex, an escape cut short, a field without '=', a repeated name,
    // an empty name and an empty field.
    for (const char* body : {"a=%G1", "a=%2", "a=1&b", "a=1&a=2", "=1", "a=1&&b=2"}) {
        service::FormFields f;
        EXPECT_FALSE(f.parse(body)) << body;
        // In "a=1&b" the first field is well-formed, yet it must not remain after the refusal.
        EXPECT_FALSE(f.has("a")) << body;
    }
    std::string many;
    // The <= writes kMaxFields + 1 fields, one too many; the last '&' is then removed so that the
    // count is the only thing wrong.
    for (size_t i = 0; i <= service::FormFields::kMaxFields; ++i) many += "f" + std::to_string(i) + "=1&";
    many.pop_back();
    service::FormFields f;
    EXPECT_FALSE(f.parse(many));
}

using ServiceSignature = ServiceFixture;

TEST_P(ServiceSignature, AWrongSignatureIsRefusedAndChangesNothing) {
    SyncBody p;
    p.scores = scoresJson({{1, 100, 1}});
    std::string body = p.body(salt_);
    // The signature is the last 32 characters, the length of an MD5 in hex. Only it is replaced,
    // so the rest of the body stays as the game would write it.
    std::string forged = body.substr(0, body.size() - 32) + MD5::hex("another-salt" + p.fuid + "another-salt");
    int status = 0;
    Json::Value a = post("users.php", forged, &status);
    EXPECT_EQ(status, 403);
    EXPECT_EQ(a["error"].asString(), "bad signature");
    EXPECT_FALSE(a.isMember("fuid"));
    std::string friends = "[\"" + p.fuid + "\"]\n";
    std::string upload = scoreBody(salt_, p.fuid, 2, 100, 1, friends);
    // Both texts are 10 characters long. The score changes after signing, so the signature still
    // belongs to 100.
    upload.replace(upload.find("scores=100"), 10, "scores=999");
    EXPECT_EQ(post("userscores.php", upload, &status)["error"].asString(), "bad signature");

    // The first accepted sync is the player's first sight: nothing of the forged requests is there.
    p.scores = "[]\n";
    // The forged sync carried a result for level 1 and the upload one for level 2; either of them,
    // if stored, would appear in the scores and raise the level above 1.
    Json::Value fresh = sync(p);
    EXPECT_TRUE(fresh["scores"].empty());
    EXPECT_EQ(fresh["level"].asInt(), 1);
}

TEST_P(ServiceSignature, FriendListsAreSignedWithTheirLineFeedAndNamesUnencoded) {
    // getscores.php for level 7: the salt, the list text with its line feed, 7 and the salt.
    const std::string list = "[\"1001\",\"1002\",\"abcde-fghij-klmno-pqrst-uvwxyz1234\"]\n";
    int status = 0;
    post("getscores.php", "level=7&friends=" + enc(list) + "&hdata=" + MD5::hex(salt_ + list + "7" + salt_), &status);
    EXPECT_EQ(status, 200);
    std::string trimmed = list.substr(0, list.size() - 1);
    // The body still carries the line feed; only the signed text lacks it.
    post("getscores.php", "level=7&friends=" + enc(list) + "&hdata=" + MD5::hex(salt_ + trimmed + "7" + salt_),
         &status);
    EXPECT_EQ(status, 403);

    // A name is encoded in the body but signed as it is.
    const std::string name = "Tom & Jerry+1";
    auto sendLife = [&](const std::string& signedName) {
        // The signature takes the receiver (1002) before the sender (1001), the reverse of their
        // order in the body.
        post("sendlife.php", "fuid=1001&tfuid=1002&fname=" + enc(name) + "&hdata=" +
                                 MD5::hex(salt_ + "1002" + "1001" + signedName + salt_),
             &status);
        return status;
    };
    // Neither player has synced in this test, so only the verdict on the signature is checked, not
    // that the life was sent.
    EXPECT_NE(sendLife(name), 403);
    EXPECT_EQ(sendLife(enc(name)), 403);
}

using ServiceBounds = ServiceFixture;

TEST_P(ServiceBounds, OversizedOrMalformedValuesAreRefusedAndStoreNothing) {
    // The brackets balance, so the depth of 100 is what is wrong, not the syntax.
    std::string deep(100, '[');
    deep += std::string(100, ']') + "\n";
    std::string manyFriends = "[";
    for (int i = 0; i < 1001; ++i) manyFriends += std::string(i ? "," : "") + "\"" + std::to_string(i) + "\"";
    manyFriends += "]\n";
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and get the bad value as a
        // parameter.
        void (*change)(SyncBody&, const std::string&);
        std::string value;
    } cases[] = {
        {"long name", [](SyncBody& b, const std::string& v) { b.fname = v; }, std::string(129, 'x')},
        {"control character", [](SyncBody& b, const std::string& v) { b.name = v; }, "a\nb"},
        {"broken UTF-8", [](SyncBody& b, const std::string& v) { b.lname = v; }, "\xC3("},
        {"stars above 3", [](SyncBody& b, const std::string& v) { b.scores = v; }, scoresJson({{1, 10, 4}})},
        {"level 5000", [](SyncBody& b, const std::string& v) { b.scores = v; }, scoresJson({{5000, 10, 1}})},
        {"level twice", [](SyncBody& b, const std::string& v) { b.scores = v; },
         scoresJson({{1, 10, 1}, {1, 20, 1}})},
        {"negative score", [](SyncBody& b, const std::string& v) { b.scores = v; }, scoresJson({{1, -5, 1}})},
        {"scores not a list", [](SyncBody& b, const std::string& v) { b.scores = v; }, "{\"level\":1}\n"},
        {"deep JSON", [](SyncBody& b, const std::string& v) { b.scores = v; }, deep},
        {"too many friends", [](SyncBody& b, const std::string& v) { b.fbfriends = v; }, manyFriends},
        {"friend id with a quote", [](SyncBody& b, const std::string& v) { b.fbfriends = v; }, "[\"a'b\"]\n"},
    };
    const std::string good = scoresJson({{1, 10, 1}});
    for (const Case& c : cases) {
        // A new body for each case keeps the faults apart. Where the change leaves the scores
        // alone, the good result is still in it and would show at the end if it were stored before
        // the refusal.
        SyncBody b;
        b.scores = good;
        c.change(b, c.value);
        int status = 0;
        Json::Value a = sync(b, &status);
        EXPECT_EQ(status, 400) << c.what;
        EXPECT_FALSE(a.isMember("fuid")) << c.what;
    }
    // Ids that could leave a path or a quote are no ids; a body above the cap is refused unread.
    SyncBody badId;
    badId.fuid = "../x";
    int status = 0;
    sync(badId, &status);
    EXPECT_EQ(status, 400);
    // These bytes are neither a form nor signed; 413 instead of 400 or 403 shows that the size is
    // judged first.
    post("users.php", std::string(service::GameService::kMaxBodyBytes + 1, 'a'), &status);
    EXPECT_EQ(status, 413);
    SyncBody notANumber;
    std::string body = notANumber.body(salt_);
    // The body is already signed when the number is spoilt, and the expected answer is 400, not
    // 403.
    body.replace(body.find("platform=2"), 10, "platform=2x");
    post("users.php", body, &status);
    EXPECT_EQ(status, 400);

    // The cases above kept the default fuid, so this sync reads the very player they tried to
    // write.
    EXPECT_TRUE(sync(SyncBody{})["scores"].empty());
}

TEST_P(ServiceBounds, UnknownPathsAreRefused) {
    int status = 0;
    Json::Value a = post("nosuch.php", "", &status);
    EXPECT_EQ(status, 404);
    EXPECT_FALSE(a.isMember("fuid"));
}

KELVARA_ON_EVERY_STORAGE(ServiceSignature);
KELVARA_ON_EVERY_STORAGE(ServiceBounds);

}  // namespace
}  // namespace kelvara::test
