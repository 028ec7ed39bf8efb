// Profile pictures: the download, the cache, the announcement to the scene, the centred square
// cut for an avatar, and the avatar rule.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "net/Avatar.h"
#include "tests/app/GameAppFixture.h"
#include "tests/platform/PictureFixtures.h"

using namespace kelvara::test;

namespace {

// Drives picture downloads through a scripted transport: a test asks for an id, answers the
// waiting request with a PNG made here, and advances the harness so that the answer is handled.
// Results show in three places: the requests sent, the app's arrayFBPictures cache and the
// fixture's list of scene events. The avatar tests then read sprites back from that cache.
std::string pngOf(int width, int height) {
    std::vector<unsigned char> bytes =
        encodePng(width, height, std::vector<Color4B>(size_t(width * height), Color4B{10, 20, 30, 255}));
    return std::string(bytes.begin(), bytes.end());
}

class PictureTest : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        start();
        showScene(kMainScene);
        // Startup leaves its own state and events behind, so the busy flag, the connection and the
        // event list are set by hand. Without a responder each request waits until the test
        // answers it.
        app->setLayerBusy(false);
        app->isConnected = true;
        harness->transport().setResponder(nullptr);
        events.clear();
    }
    ScriptedTransport& service() { return harness->transport(); }
};

TEST_F(PictureTest, APictureIsFetchedOnceCachedAndAnnouncedUnlessAScreenChangeIsUnderWay) {
    app->isConnected = false;
    app->httpFacebookPicture("1001");
    EXPECT_TRUE(service().calls().empty()) << "no download without a connection";
    app->isConnected = true;

    app->httpFacebookPicture("1001");
    // Asked while the first download is still unanswered, so this call must not send a second
    // request.
    app->httpFacebookPicture("1001");
    ASSERT_EQ(service().calls().size(), 1u) << "one download per id at a time";
    const platform::HttpCall& get = service().calls()[0];
    EXPECT_EQ(get.method, platform::HttpMethod::Get);
    EXPECT_EQ(get.url, Settings::current().socialBaseUrl + "1001/picture?type=square");
    EXPECT_EQ(get.connectTimeout, 5);
    EXPECT_EQ(get.readTimeout, 5);

    app->ReplaceSceneWithAnim(kLevelScene, true);  // busy until the new scene is in
    service().answer("picture", ScriptedTransport::ok(pngOf(8, 4)));
    harness->advance(0.01);
    ASSERT_EQ(app->arrayFBPictures.count("1001"), 1u);
    // A full second more, so that an announcement merely put off until the scene change ends would
    // show up as well.
    harness->advance(1);
    EXPECT_TRUE(events.empty()) << "cached, not announced";

    app->setLayerBusy(false);
    // A new id is needed, since 1001 is already in the cache.
    app->httpFacebookPicture("1002");
    service().answer("picture", ScriptedTransport::ok(pngOf(4, 4)));
    harness->advance(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"map:FBImageLoaded 1002"});
}

TEST_F(PictureTest, FailedOrUndecodablePicturesAreNotCachedAndMayBeAskedAgain) {
    for (const platform::HttpResponse& answer : {ScriptedTransport::failure(), ScriptedTransport::ok(""),
                                                  ScriptedTransport::ok("not a picture")}) {
        // The same id each time: if a failed answer left it marked as being fetched, the next
        // round would send nothing and the total would stay below three.
        app->httpFacebookPicture("1003");
        ASSERT_TRUE(service().answer("picture", answer));
        harness->advance(0.01);
        EXPECT_EQ(app->arrayFBPictures.count("1003"), 0u);
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(service().calls().size(), 3u);
}

TEST_F(PictureTest, TheCachedPictureIsCutToItsCentredSquareAndSizedToTheAvatarBox) {
    EXPECT_FALSE(app->getFbPicture("1004"));
    app->httpFacebookPicture("1004");
    service().answer("picture", ScriptedTransport::ok(pngOf(8, 4)));
    harness->advance(0.01);
    RefPtr<Sprite> a = app->getFbPicture("1004");
    RefPtr<Sprite> b = app->getFbPicture("1004");
    ASSERT_TRUE(a);
    EXPECT_NE(a.get(), b.get()) << "a new sprite for every list row";
    // The sprites are separate but share the cached texture, so a further row costs no second
    // decode.
    EXPECT_EQ(a->getTexture(), app->arrayFBPictures["1004"]->getTexture());
    // The picture is 8 by 4, so the square has side 4 and starts at x = (8 - 4) / 2 = 2.
    const Rect r = a->getTextureRect();
    EXPECT_EQ(r.origin.x, 2);
    EXPECT_EQ(r.size.width, 4);
    EXPECT_EQ(r.size.height, 4);
    // The scale follows the side of the cut square, not the picture's width: 36 / 4 = 9, where the
    // full width would give 4.5.
    EXPECT_FLOAT_EQ(a->getScale(), 36.0f / 4) << "the avatar box of the small screens";
}

TEST_F(PictureTest, GuestsGetAGeneratedAvatarAndSocialIdsTheirPictureOrThePlaceholder) {
    // "A-1": 65 + 45 + 49 = 159, 159 mod 39 = 3.
    EXPECT_EQ(net::generatedAvatarNumber("A-1"), 4);
    EXPECT_EQ(net::friendAvatar("A-1")->getSpriteFrameName(), "av4.png");
    EXPECT_TRUE(service().calls().empty());
    // The remainder by 39 is 0 to 38 and one is added, so an empty id and a long one must both
    // stay within 1 to 39.
    for (const char* id : {"", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}) {
        const int n = net::generatedAvatarNumber(id);
        EXPECT_TRUE(n >= 1 && n <= 39) << id;
    }

    // An id of digits alone takes the social path, unlike "A-1" above.
    EXPECT_EQ(net::friendAvatar("1005")->getSpriteFrameName(), "level_avatar.png");
    ASSERT_EQ(service().callsTo("1005/picture").size(), 1u) << "the placeholder starts the download";
    service().answer("picture", ScriptedTransport::ok(pngOf(6, 6)));
    harness->advance(0.01);
    RefPtr<Sprite> picture = net::friendAvatar("1005");
    EXPECT_EQ(picture->getTexture(), app->arrayFBPictures["1005"]->getTexture());
    // Still the one request from the placeholder: the second avatar came from the cache.
    EXPECT_EQ(service().calls().size(), 1u);
}

}  // namespace
