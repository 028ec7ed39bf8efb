/*
 * A small sheet picture and its plist are written to a temporary asset folder, loaded into the
 * frame cache, and checked through the cache, through sprites made by frame name and through
 * rendered pixels. The cache is one shared instance, so frames left by one test are visible to the
 * next, and tests that count frames or lines depend on what it holds when they start. Log captures
 * are opened before the calls whose lines they count. The later tests cover removal, reloading,
 * missing names and sheets that cannot be used.
 */
#include <gtest/gtest.h>

#include "platform/action/ActionInterval.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/Harness.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// The upright picture of the rotated frame "b.png" (3 wide, 5 high): every texel different.
Color4B uprightB(int c, int r) { return Color4B{uint8_t(40 + c * 80), uint8_t(10 + r * 50), 100, 255}; }

// Builds one entry of the plist's frames dictionary. Name and body go in unescaped, so they must
// already be valid XML.
std::string frameDict(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

// A 16 x 8 sheet in "sheets/", its texture named relative to the plist's folder.
void writeAtlas(const AssetFolder& assets) {
    // The sheet starts transparent, so a read outside a frame's texels gives a colour that no
    // upright texel of "b.png" has.
    std::vector<Color4B> sheet(16 * 8, Color4B{0, 0, 0, 0});
    // "b.png" stored turned a quarter clockwise at (4, 0): upright (c, r) lands at (4 + 4 - r, c).
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 5; ++r) sheet[size_t(c * 16 + 4 + 4 - r)] = uprightB(c, r);
    assets.writePng("sheets/sheet.png", 16, 8, sheet);
    // The three good frames do not overlap: "a.png" has columns 0 to 3, "b.png" columns 4 to 8 and
    // "c.png" columns 9 and 10. The rotated frame states its upright size of 3 x 5 although it
    // takes 5 x 3 texels in the sheet. "c.png" uses the other set of key names, with spaces
    // between its numbers. "outside.png" ends at column 14 + 4 = 18 of 16, and "junk.png" lacks a
    // height.
    std::string frames =
        frameDict("a.png",
                  "<key>frame</key><string>{{0,0},{4,2}}</string><key>offset</key><string>{1,-1}</string>"
                  "<key>rotated</key><false/><key>sourceSize</key><string>{8,6}</string>") +
        frameDict("b.png",
                  "<key>frame</key><string>{{4,0},{3,5}}</string><key>offset</key><string>{0,0}</string>"
                  "<key>rotated</key><true/><key>sourceSize</key><string>{3,5}</string>") +
        frameDict("c.png",
                  "<key>textureRect</key><string>{{9, 0}, {2, 2}}</string><key>spriteOffset</key><string>{0.5,0}</string>"
                  "<key>textureRotated</key><false/><key>spriteSourceSize</key><string>{3,2}</string>") +
        frameDict("outside.png", "<key>frame</key><string>{{14,0},{4,4}}</string><key>rotated</key><false/>") +
        frameDict("junk.png", "<key>frame</key><string>{{1,2},{3}}</string>");
    // The texture is named without a folder, so loading works only if the name is resolved against
    // "sheets/", where the plist lies.
    assets.write("sheets/atlas.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                     "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                     "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n");
}

}  // namespace

TEST(SpriteFrameCache, AtlasFramesResolveRotatedAndUnrotated) {
    AssetFolder assets;
    writeAtlas(assets);
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/atlas.plist"));
    // The two bad frames are skipped, each with its own line.
    EXPECT_EQ(log.errorsWith("outside.png"), 1);
    EXPECT_EQ(log.errorsWith("junk.png"), 1);
    // Three of the five entries are left. The count includes whatever the cache held before, so it
    // needs an empty cache at the start.
    EXPECT_EQ(cache.size(), 3u);

    struct Want {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        Rect quad;  // where the texels land in the sprite
    };
    // The quad is the trimmed picture centred in the original size and then moved by the offset.
    // For "a.png" x is (8 - 4) / 2 + 1 = 3 and y is (6 - 2) / 2 - 1 = 1; for "c.png" x is (3 - 2)
    // / 2 + 0.5 = 1.
    const Want wants[] = {
        {"a.png", Rect(0, 0, 4, 2), false, Vec2(1, -1), Size(8, 6), Rect(3, 1, 4, 2)},
        {"b.png", Rect(4, 0, 3, 5), true, Vec2(0, 0), Size(3, 5), Rect(0, 0, 3, 5)},
        {"c.png", Rect(9, 0, 2, 2), false, Vec2(0.5f, 0), Size(3, 2), Rect(1, 0, 2, 2)},
    };
    for (const Want& w : wants) {
        RefPtr<SpriteFrame> f = cache.getSpriteFrameByName(w.name);
        ASSERT_TRUE(f) << w.name;
        EXPECT_EQ(f->getRect(), w.rect) << w.name;
        EXPECT_EQ(f->isRotated(), w.rotated) << w.name;
        EXPECT_EQ(f->getOffset(), w.offset) << w.name;
        EXPECT_EQ(f->getOriginalSize(), w.original) << w.name;
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(w.name);
        // A sprite is as large as the untrimmed picture, so layout does not depend on how much
        // transparent border was cut off.
        EXPECT_EQ(s->getContentSize(), w.original) << w.name;
        EXPECT_EQ(s->getQuadRect(), w.quad) << w.name;
        // The pointers are compared: the sprite uses the cached frame itself, not an equal copy.
        EXPECT_EQ(s->getSpriteFrame(), f.get()) << w.name;
    }
    EXPECT_TRUE(log.warnings().empty());
}

TEST(SpriteFrameCache, RotatedFrameDrawsUprightAndFlips) {
    AssetFolder assets;
    writeAtlas(assets);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/atlas.plist"));
    for (bool flipped : {false, true}) {
        RefPtr<Sprite> b = Sprite::createWithSpriteFrameName("b.png");
        b->setAnchorPoint(Vec2(0, 0));
        // The flip mirrors the upright picture, not the stored one, so column 0 then shows upright
        // column 2 and the rows keep their order.
        b->setFlippedX(flipped);
        RefPtr<RenderTexture> rt = RenderTexture::create(3, 5);
        rt->begin();
        rt->visit(b.get());
        rt->end();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 5; ++r)
                EXPECT_EQ(rt->getTexture()->getPixel(c, r), uprightB(flipped ? 2 - c : c, r)) << c << "," << r << " flipped " << flipped;
    }
}

TEST(SpriteFrameCache, RemovalKeepsFramesInUseAndSheetsReload) {
    AssetFolder assets;
    writeAtlas(assets);
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/atlas.plist"));
    RefPtr<Sprite> inUse = Sprite::createWithSpriteFrameName("a.png");
    // The sprite's reference is what keeps "a.png" in the cache here; "b.png" has no user and
    // goes.
    cache.removeUnusedSpriteFrames();
    EXPECT_TRUE(cache.getSpriteFrameByName("a.png"));
    EXPECT_FALSE(cache.getSpriteFrameByName("b.png"));
    // A sheet that lost frames loads them again.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/atlas.plist"));
    EXPECT_TRUE(cache.getSpriteFrameByName("b.png"));

    // A single picture registered under its own name outlives the removal of the sheet.
    assets.writePng("p1.png", 2, 2, std::vector<Color4B>(4, Color4B{1, 2, 3, 255}));
    // The new frame covers the whole texture, hence the original size of 2 x 2 checked below. It
    // has no tie to the sheet, although it sits in the same cache.
    cache.addSpriteFrame(SpriteFrame::createWithTexture(Sprite::create("p1.png")->getSpriteFrame()->getTexture()), "p1.png");
    // Unlike the removal of unused frames, this drops "a.png" while a sprite still shows it. The
    // sprite keeps its picture through its own reference.
    cache.removeSpriteFramesFromFile("sheets/atlas.plist");
    EXPECT_FALSE(cache.getSpriteFrameByName("a.png"));
    EXPECT_FALSE(cache.getSpriteFrameByName("c.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("p1.png")->getOriginalSize(), Size(2, 2));
    EXPECT_TRUE(inUse->hasPicture());
    cache.removeSpriteFrameByName("p1.png");
    // Zero shows that the removal by sheet took "b.png" too, which is not asked for by name above.
    EXPECT_EQ(cache.size(), 0u);
}

TEST(SpriteFrameCache, MissingFrameOrPictureLogsAndGivesAWorkingEmptySprite) {
    AssetFolder assets;
    // Actions advance with the harness's clock, so the sprite must be in a scene that the harness
    // shows before the move below can run.
    Harness h;
    auto scene = Scene::create();
    h.show(scene);
    struct Case {
        const char* name;
        RefPtr<Sprite> (*make)(const std::string&);
    };
    const Case cases[] = {
        {"nosuchframe.png", &Sprite::createWithSpriteFrameName},
        {"nosuchpicture.png", [](const std::string& n) { return Sprite::create(n); }},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps the two counts apart: one error line in all, and that line
        // names what was missing.
        LogCapture log;
        RefPtr<Sprite> s = c.make(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(log.errors().size(), 1u) << c.name;
        EXPECT_EQ(log.errorsWith(c.name), 1) << c.name;
        EXPECT_FALSE(s->hasPicture());
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        // The sprite remembers the name it was asked for even though nothing was found under it.
        EXPECT_EQ(s->getSpriteFrameName(), c.name);
        // Still a node: it joins the scene, runs actions and draws nothing.
        scene->addChild(s);
        s->runAction(MoveTo::create(0.2, Vec2(10, 20)));
        // The move takes 0.2 seconds, so after 0.3 it has ended exactly on its target.
        h.advance(0.3);
        EXPECT_EQ(s->getPosition(), Vec2(10, 20));
        RefPtr<RenderTexture> rt = RenderTexture::create(4, 4);
        rt->begin();
        rt->visit(s.get());
        rt->end();
        EXPECT_EQ(rt->getTexture()->getPixel(0, 0).a, 0);
    }
}

// Missing frames are asked for over and over (every step of a run that draws nothing): each name
// gives one line while sheets are loaded, and without any sheet a single line stands for all.
TEST(SpriteFrameCache, MissingFramesAreReportedOnce) {
    AssetFolder assets;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // Emptying the cache first puts it in the state where no sheet is loaded, which has its own
    // message.
    cache.removeSpriteFrames();
    {
        LogCapture log;
        for (int round = 0; round < 3; ++round)
            for (const char* name : {"gone-1.png", "gone-2.png"}) Sprite::createWithSpriteFrameName(name);
        EXPECT_EQ(log.errorsWith("no sprite frame named"), 0);
        // Six requests give at most one line. Zero is accepted as well, because the check does not
        // depend on whether the line was already given before this capture.
        EXPECT_LE(log.errorsWith("no sprite sheet is loaded"), 1);
    }
    writeAtlas(assets);
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/atlas.plist"));
    LogCapture log;
    for (int round = 0; round < 3; ++round)
        for (const char* name : {"a.png", "gone-3.png", "gone-4.png"}) Sprite::createWithSpriteFrameName(name);
    // New names are used because those above have already been asked for. Of the nine requests,
    // the three for "a.png" succeed and the other six give two lines, one for each missing name.
    EXPECT_EQ(log.errorsWith("\"gone-3.png\""), 1);
    EXPECT_EQ(log.errorsWith("\"gone-4.png\""), 1);
    EXPECT_EQ(log.errors().size(), 2u);
    // The shared cache is left empty for whichever test runs next.
    cache.removeSpriteFrames();
}

TEST(SpriteFrameCache, BadSheetsAreRefusedWithALine) {
    AssetFolder assets;
    assets.write("notxml.plist", "<plist><dict><key>frames</key>");
    assets.write("noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    assets.write("notexture.plist",
                 "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
                 "<string>gone.png</string></dict></dict></plist>");
    // In turn: XML that breaks off, a plist without frames, a sheet whose picture does not exist,
    // and a file that was never written.
    for (const char* name : {"notxml.plist", "noframes.plist", "notexture.plist", "absent.plist"}) {
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(name)) << name;
        // At least one line must name the sheet; further lines about the same failure are
        // accepted.
        EXPECT_GE(log.errorsWith(name), 1) << name;
    }
}
