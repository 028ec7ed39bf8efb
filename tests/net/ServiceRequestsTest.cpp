// Every endpoint's URL, form body, signature and time-outs, built from known values and compared
// with texts written out by hand.
#include <gtest/gtest.h>

#include "app/MD5.h"
#include "net/RequestSlot.h"
#include "net/ServiceRequests.h"
#include "tests/support/Harness.h"

using namespace kelvara::test;
using net::ServiceRequest;

namespace {

// Builds the form request of each endpoint from fixed values and compares it with a hand-written
// body, while the expected signature is recomputed here from the unencoded values. Body and
// signature are checked apart because their fields come in different orders and only the body is
// URL-encoded. The tests share one constant request builder, and sending through the scripted
// transport is left to the last test, where two uploads go through a single slot and are answered
// by hand.
const std::string kSalt = "salt-of-twenty-seven-chars!";
const net::ServiceRequests requests(kSalt, "http://config/", "http://game/", "http://support/", "http://social/",
                                    "support-key-of-27-characters");
std::string md5(const std::string& s) { return MD5::hex(s); }

// The order of the signed values is part of the contract and differs from the body: powerups sends
// level=12 before mode=3 but signs "3" and then "12", and sendlife signs the receiver F2 before
// the sender P1. Reordering either side alone breaks the match.
TEST(ServiceRequests, EveryEndpointIsBuiltAndSignedAsTheServiceChecksIt) {
    net::UserSyncValues sync;
    sync.fuid = "AB12C-DE34F-GH56J-KL79M-NPQRSTUVWX";
    sync.fname = "Jo";
    sync.lname = "Doe Smith";
    sync.name = "Jo Doe";
    sync.email = "jo@x.org";
    sync.gender = "f";
    sync.platform = 2;
    sync.usertype = 0;
    // The JSON texts end in a line feed that belongs to the value: it is sent as %0A and, where a
    // list is signed, is part of the signed text.
    sync.scoresJson = "[{\"level\":1,\"scores\":300,\"stars\":2}]\n";
    sync.udid = "dev1";
    sync.friendsJson = "[\"f1\"]\n";
    sync.fbfriendsJson = "[]\n";
    const std::string fuid = sync.fuid;

    net::ScoreUploadValues up;
    up.fuid = "P1";
    up.score = 1200;
    up.level = 4;
    up.stars = 3;
    up.fname = "Jo";
    up.lname = "D";
    up.name = "Jo D";
    up.friendsJson = "[\"f1\",\"P1\"]\n";
    const std::string upList = "%5B%22f1%22%2C%22P1%22%5D%0A";

    struct Case {
        const char* what;
        ServiceRequest request;
        std::string url;
        std::string body;
        // One figure checks both the connect and the read time-out. Of these cases only userscores
        // expects 5, the others 15.
        double timeout;
    } cases[] = {
        {"config", requests.config(), "http://config/config.php", "", 15},
        {"users", requests.users(sync), "http://game/users.php",
         "fuid=" + fuid + "&fname=Jo&lname=Doe+Smith&name=Jo+Doe&email=jo%40x.org&gender=f&platform=2&usertype=0"
         "&scores=%5B%7B%22level%22%3A1%2C%22scores%22%3A300%2C%22stars%22%3A2%7D%5D%0A&udid=dev1"
         "&friends=%5B%22f1%22%5D%0A&fbfriends=%5B%5D%0A&hdata=" + md5(kSalt + fuid + kSalt),
         15},
        {"userscores", requests.userScores(up), "http://game/userscores.php",
         "fuid=P1&scores=1200&level=4&stars=3&fname=Jo&lname=D&name=Jo+D&friends=" + upList +
             "&hdata=" + md5(kSalt + "P1" + "[\"f1\",\"P1\"]\n" + "1200" + "4" + "3" + kSalt),
         5},
        {"getscores", requests.getScores(9, up.friendsJson), "http://game/getscores.php",
         "level=9&friends=" + upList + "&hdata=" + md5(kSalt + "[\"f1\",\"P1\"]\n" + "9" + kSalt), 15},
        {"getmessages", requests.getMessages("P1"), "http://game/getmessages.php",
         "fuid=P1&hdata=" + md5(kSalt + "P1" + kSalt), 15},
        {"sendliferequest", requests.sendLifeRequest("P1", "Jo", "[\"f1\"]\n"), "http://game/sendliferequest.php",
         "fuid=P1&fname=Jo&friends=%5B%22f1%22%5D%0A&hdata=" + md5(kSalt + "[\"f1\"]\n" + "P1" + "Jo" + kSalt), 15},
        {"sendhelprequest", requests.sendHelpRequest("P1", "Jo", "[\"f1\"]\n"), "http://game/sendhelprequest.php",
         "fuid=P1&fname=Jo&friends=%5B%22f1%22%5D%0A&hdata=" + md5(kSalt + "[\"f1\"]\n" + "P1" + "Jo" + kSalt), 15},
        {"sendlife", requests.sendLife("P1", "F2", "Jo"), "http://game/sendlife.php",
         "fuid=P1&tfuid=F2&fname=Jo&hdata=" + md5(kSalt + "F2" + "P1" + "Jo" + kSalt), 15},
        {"sendhelp", requests.sendHelp("P1", "F2", "Jo"), "http://game/sendhelp.php",
         "fuid=P1&tfuid=F2&fname=Jo&hdata=" + md5(kSalt + "F2" + "P1" + "Jo" + kSalt), 15},
        {"powerups", requests.powerUps("P1", 12, 3), "http://game/powerups.php",
         "fuid=P1&level=12&mode=3&hdata=" + md5(kSalt + "P1" + "3" + "12" + kSalt), 15},
        {"buyentity", requests.buyEntity("P1", 2, 40, 12), "http://game/buyentity.php",
         "fuid=P1&mode=2&gold=40&level=12&hdata=" + md5(kSalt + "P1" + "2" + "40" + "12" + kSalt), 15},
        {"likerate without the closing salt", requests.likeRate("P1", 1), "http://game/likerate.php",
         "hdata=" + md5(kSalt + "P1" + "1") + "&fuid=P1&type=1", 15},
        {"support", requests.supportMessage("Jo", "Doe", "jo@x.org", "", "Hi & bye", "P1"),
         "http://support/api/soap/send.php",
         "name=Jo+Doe&email=jo%40x.org&origin=Mobil&topicId=1&subject=&message=Hi+%26+bye&user=P1"
         "&kdata=support-key-of-27-characters",
         15},
        {"social login", requests.socialLogin("S-9"), "http://social/login", "id=S-9", 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.method, platform::HttpMethod::Post) << c.what;
        EXPECT_EQ(c.request.url, c.url) << c.what;
        EXPECT_EQ(c.request.body, c.body) << c.what;
        EXPECT_EQ(c.request.connectTimeout, c.timeout) << c.what;
        EXPECT_EQ(c.request.readTimeout, c.timeout) << c.what;
    }

    // Kept out of the table because it is a GET whose parameter travels in the URL, so there is no
    // form body or signature to compare.
    const ServiceRequest picture = requests.picture("1234", "square");
    EXPECT_EQ(picture.method, platform::HttpMethod::Get);
    EXPECT_EQ(picture.url, "http://social/1234/picture?type=square");
    EXPECT_EQ(picture.connectTimeout, 5);
}

// Names with "&" and "+" are encoded in every body that carries them, while the signatures are
// made over the names as they are; an id with "&" cannot add a field.
TEST(ServiceRequests, AmpersandAndPlusAreEncodedInBodiesButSignedRaw) {
    // Covers the three characters that matter in a form body: a space becomes "+", so a real "+"
    // has to become %2B to stay distinct, and "&" becomes %26 so that it does not end the field.
    const std::string name = "Tom & Jerry+1";
    const std::string encoded = "Tom+%26+Jerry%2B1";
    net::UserSyncValues sync;
    sync.fuid = "P1";
    sync.fname = sync.lname = sync.name = name;
    net::ScoreUploadValues up;
    up.fuid = "P1";
    up.fname = up.lname = up.name = name;
    up.friendsJson = "[\"P1\"]\n";
    struct Case {
        const char* what;
        ServiceRequest request;
        // The life and help requests sign the raw name, while users and userscores leave names out
        // of the signature. The three "0" texts of userscores are the score, level and stars that
        // were not set above.
        std::string signature;
    } cases[] = {
        {"users", requests.users(sync), md5(kSalt + "P1" + kSalt)},
        {"userscores", requests.userScores(up), md5(kSalt + "P1" + "[\"P1\"]\n" + "0" + "0" + "0" + kSalt)},
        {"sendliferequest", requests.sendLifeRequest("P1", name, "[]\n"), md5(kSalt + "[]\n" + "P1" + name + kSalt)},
        {"sendhelprequest", requests.sendHelpRequest("P1", name, "[]\n"), md5(kSalt + "[]\n" + "P1" + name + kSalt)},
        {"sendlife", requests.sendLife("P1", "F2", name), md5(kSalt + "F2" + "P1" + name + kSalt)},
        {"sendhelp", requests.sendHelp("P1", "F2", name), md5(kSalt + "F2" + "P1" + name + kSalt)},
    };
    for (const Case& c : cases) {
        const std::string& body = c.request.body;
        EXPECT_EQ(ScriptedTransport::formField(body, "fname"), encoded) << c.what;
        // The raw name may not appear anywhere in the body, which also covers lname and name where
        // a request sends them.
        EXPECT_EQ(body.find(name), std::string::npos) << c.what << ": " << body;
        EXPECT_EQ(ScriptedTransport::formField(body, "hdata"), c.signature) << c.what;
    }
    EXPECT_EQ(ScriptedTransport::formField(requests.users(sync).body, "name"), encoded);

    // The id tries to smuggle in a second tfuid field. Encoded, its "&" and "=" stay inside the
    // one value, and the signature still covers the id as given.
    const ServiceRequest odd = requests.sendLife("P1", "F2&tfuid=F3", "Jo");
    EXPECT_EQ(ScriptedTransport::formField(odd.body, "tfuid"), "F2%26tfuid%3DF3");
    EXPECT_EQ(ScriptedTransport::formField(odd.body, "hdata"), md5(kSalt + "F2&tfuid=F3" + "P1" + "Jo" + kSalt));
}

// A slot keeps one request of its kind: the answer to a request sent before the latest one is
// never handled, even when it arrives after the latest one was sent.
TEST(RequestSlot, ASecondRequestBeforeTheFirstAnswerMakesTheFirstAnswerIgnored) {
    Harness harness;
    ScriptedTransport& service = harness.transport();
    // Without a responder nothing is answered by itself, so both uploads stay open until the test
    // answers them.
    service.setResponder(nullptr);
    std::vector<std::string> heard;
    net::RequestSlot slot;
    auto upload = [&](const char* name) {
        net::ScoreUploadValues v;
        v.fuid = name;
        slot.send(net::makeHttpRequest(requests.userScores(v), [&heard, name](platform::HttpRequest*,
                                                                           const platform::HttpResponse& r) {
            heard.push_back(std::string(name) + " " + r.body);
        }));
    };
    upload("first");
    upload("second");
    ASSERT_EQ(service.waitingCount(), 2u);
    // Reaches the older of the two waiting uploads, whose answer the slot must drop. The short
    // advance that follows gives it the chance to be delivered; without it the empty list would
    // prove nothing.
    service.answer("userscores.php", ScriptedTransport::ok("one"));
    harness.advance(0.01);
    EXPECT_TRUE(heard.empty());
    service.answer("userscores.php", ScriptedTransport::ok("two"));
    harness.advance(0.01);
    EXPECT_EQ(heard, std::vector<std::string>{"second two"});
}

}  // namespace
