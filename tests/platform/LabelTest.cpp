#include <gtest/gtest.h>

#include "platform/scene/BMFont.h"
#include "platform/scene/Label.h"
#include "platform/scene/RenderTexture.h"
#include "tests/platform/PictureFixtures.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// A bitmap font in "fonts/": line height 10; letters a to e 6 x 8 with x offset 1, y offset 2 and
// advance 8; a blank advances 4; "ab" kerns by -2. Its page is found beside the .fnt.
void writeFont(const AssetFolder& assets) {
    std::vector<Color4B> page(64 * 16, Color4B{0, 0, 0, 0});
    for (int i = 0; i < 5; ++i)  // each letter's box is filled with its own grey
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x) page[size_t(y * 64 + i * 8 + x)] = Color4B{uint8_t(50 * (i + 1)), 0, 0, 255};
    assets.writePng("fonts/page0.png", 64, 16, page);
    std::string fnt =
        "info face=\"Test Font\" size=10 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0\n"
        "common lineHeight=10 base=8 scaleW=64 scaleH=16 pages=1 packed=0\n"
        "page id=0 file=\"page0.png\"\n"
        "chars count=6\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n";
    for (int i = 0; i < 5; ++i)
        fnt += "char id=" + std::to_string('a' + i) + " x=" + std::to_string(i * 8) +
               " y=0 width=6 height=8 xoffset=1 yoffset=2 xadvance=8 page=0 chnl=15\n";
    fnt += "kernings count=1\nkerning first=97 second=98 amount=-2\n";
    assets.write("fonts/test.fnt", fnt);
}

std::vector<float> xsOfLine(const Label& l, int line) {
    std::vector<float> xs;
    for (const PlacedGlyph& g : l.getGlyphs())
        if (g.line == line) xs.push_back(g.position.x);
    return xs;
}

}  // namespace

TEST(Label, BitmapFontWrapsAtTheMaximumWidthAndAligns) {
    AssetFolder assets;
    writeFont(assets);
    // "aa bb" is 8 + 8 + 4 + 8 + 8 = 36 wide; adding " cc" would make 56 > 40.
    struct Case {
        TextHAlignment alignment;
        float line1x;  // first glyph of "cc": pen at the alignment slack (36 - 16) plus x offset 1
    };
    for (const Case& c : {Case{TextHAlignment::LEFT, 1}, Case{TextHAlignment::CENTER, 11}, Case{TextHAlignment::RIGHT, 21}}) {
        RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "aa bb cc", c.alignment, 40);
        EXPECT_EQ(l->getStringNumLines(), 2);
        EXPECT_EQ(l->getContentSize(), Size(36, 20));
        EXPECT_EQ(xsOfLine(*l, 0), (std::vector<float>{1, 9, 21, 29}));
        EXPECT_EQ(xsOfLine(*l, 1), (std::vector<float>{c.line1x, c.line1x + 8}));
        // Lines run down from the top: glyph bottoms at top - y offset - height.
        EXPECT_EQ(l->getGlyphs().front().position.y, 10);
        EXPECT_EQ(l->getGlyphs().back().position.y, 0);
    }
}

TEST(Label, BreaksKerningBoxesAndChanges) {
    AssetFolder assets;
    writeFont(assets);
    RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "ab");
    EXPECT_EQ(xsOfLine(*l, 0), (std::vector<float>{1, 7}));  // kerning pulls b in by 2
    EXPECT_EQ(l->getContentSize(), Size(14, 10));

    l->setString("a\n\nbc");
    EXPECT_EQ(l->getStringNumLines(), 3);
    EXPECT_EQ(l->getContentSize(), Size(16, 30));

    // A word wider than the line is broken between letters.
    l->setString("abcde");
    l->setMaxLineWidth(20);
    EXPECT_EQ(l->getStringNumLines(), 3);

    // A box (as the game sets it with setContentSize) is what the text aligns in.
    l->setMaxLineWidth(0);
    l->setString("cc");
    l->setAlignment(TextHAlignment::CENTER);
    l->setContentSize(Size(60, 30));
    EXPECT_EQ(l->getContentSize(), Size(60, 30));
    EXPECT_EQ(xsOfLine(*l, 0), (std::vector<float>{23, 31}));
    EXPECT_EQ(l->getGlyphs().front().position.y, 20);

    // Glyphs point at their letters in the page.
    EXPECT_EQ(l->getGlyphs().front().metrics.textureRect, Rect(16, 0, 6, 8));
    ASSERT_TRUE(l->getPageTexture(0));
}

// What a caret and an underline ask of a label: where the pen ends (blanks included) and which
// character of the text each glyph shows, across wraps, breaks and words broken between letters.
TEST(Label, TextEndAndGlyphIndicesFollowTheLaidOutText) {
    AssetFolder assets;
    writeFont(assets);
    struct Case {
        const char* text;
        float maxWidth;
        Vec2 end;  // x, and the top of the last line (lines 10 high, counted from the bottom)
        std::vector<size_t> indices;
    } cases[] = {
        {"", 0, {0, 0}, {}},
        {"ab ", 0, {8 + 8 - 2 + 4, 10}, {0, 1}},
        {"aa bb cc", 40, {16, 10}, {0, 1, 3, 4, 6, 7}},   // "cc" wraps; the blank before it is dropped
        {"a\n", 0, {0, 10}, {0}},                        // the caret goes to the empty second line
        {"c\r\nd", 0, {8, 10}, {0, 3}},
        {"abcde", 20, {8, 10}, {0, 1, 2, 3, 4}},          // broken between letters: "ab", "cd", "e"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", c.text, TextHAlignment::LEFT, int(c.maxWidth));
        EXPECT_EQ(l->getTextEnd(), c.end);
        std::vector<size_t> indices;
        for (const PlacedGlyph& g : l->getGlyphs()) indices.push_back(g.index);
        EXPECT_EQ(indices, c.indices);
    }
}

TEST(Label, BitmapGlyphsDrawFromTheirPage) {
    AssetFolder assets;
    writeFont(assets);
    RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "eb");
    l->setAnchorPoint(Vec2(0, 0));
    RefPtr<RenderTexture> rt = RenderTexture::create(16, 10);
    rt->begin();
    rt->visit(l.get());
    rt->end();
    const Texture& t = *rt->getTexture();
    // "e" covers x 1..6, rows 2..9 from the top; "b" follows at x 9.
    EXPECT_EQ(t.getPixel(1, 2), (Color4B{250, 0, 0, 255}));
    EXPECT_EQ(t.getPixel(6, 9), (Color4B{250, 0, 0, 255}));
    EXPECT_EQ(t.getPixel(9, 5), (Color4B{100, 0, 0, 255}));
    EXPECT_EQ(t.getPixel(0, 5).a, 0);
    EXPECT_EQ(t.getPixel(3, 1).a, 0);
}

TEST(Label, MissingFontOrGlyphIsLoggedNotFatal) {
    AssetFolder assets;
    writeFont(assets);
    {
        LogCapture log;
        RefPtr<Label> l = Label::createWithBMFont("fonts/fnt_gone_40.fnt", "Loading...", TextHAlignment::CENTER, 300);
        EXPECT_EQ(log.errorsWith("fonts/fnt_gone_40.fnt"), 1);
        EXPECT_EQ(l->getContentSize(), Size(0, 0));
        l->setString("still works");
        EXPECT_TRUE(l->getGlyphs().empty());
    }
    {
        LogCapture log;
        RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "a\xC3\xA9z\xFF");
        // é, z and the malformed byte have no glyph: one warning each, the rest laid out.
        EXPECT_EQ(log.warnings().size(), 3u);
        EXPECT_EQ(l->getGlyphs().size(), 1u);
        l->setString("zz a");
        EXPECT_EQ(log.warnings().size(), 3u);
    }
    assets.write("fonts/empty.fnt", "info face=\"x\"\n");
    LogCapture log;
    Label::createWithBMFont("fonts/empty.fnt", "a");
    EXPECT_EQ(log.errorsWith("fonts/empty.fnt"), 1);
}

// A font's pages come from its own folder: a page named outside it (up and out, or by an absolute
// path) refuses the font, even when that picture exists.
TEST(Label, BitmapFontPagesStayInsideTheFontsFolder) {
    AssetFolder assets;
    writeFont(assets);
    const std::vector<Color4B> pixel = {Color4B{1, 2, 3, 255}};
    assets.writePng("outside.png", 1, 1, pixel);
    assets.writePng("fonts/sub/page1.png", 1, 1, pixel);
    struct Case {
        const char* fnt;
        std::string page;
        bool loads;
    };
    const Case cases[] = {
        {"up.fnt", "../outside.png", false},
        {"deep.fnt", "sub/../../outside.png", false},
        {"absolute.fnt", assets.path() + "/outside.png", false},
        {"sub.fnt", "sub/page1.png", true},
        {"back.fnt", "sub/../page0.png", true},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("fonts/") + c.fnt;
        assets.write(name, "common lineHeight=10 base=8 pages=1\npage id=0 file=\"" + c.page +
                               "\"\nchar id=97 x=0 y=0 width=1 height=1 xadvance=8 page=0\n");
        LogCapture log;
        RefPtr<BMFont> font = BMFont::get(name);
        if (c.loads) {
            ASSERT_TRUE(font) << c.page;
            EXPECT_NE(font->getPage(0), nullptr) << c.page;
            EXPECT_TRUE(log.errors().empty()) << c.page;
        } else {
            EXPECT_FALSE(font) << c.page;
            EXPECT_EQ(log.find(LogLevel::Error, {name, c.page, "outside the font's folder"}).size(), 1u) << c.page;
        }
    }
}

TEST(Label, SystemFontFallsBackAndMeasuresRealGlyphs) {
    RefPtr<Label> one = Label::createWithSystemFont("Hello", "Arial", 20);
    ASSERT_TRUE(one->getFont()) << "no system font on this machine";
    const Size size = one->getContentSize();
    EXPECT_GT(size.width, 20);
    EXPECT_EQ(size.height, one->getFont()->getLineHeight());
    EXPECT_GT(size.height, 15);

    // Longer text is wider; two lines are twice as high; a missing family falls back too.
    EXPECT_GT(Label::createWithSystemFont("Hello Hello", "Arial", 20)->getContentSize().width, size.width * 1.8f);
    EXPECT_EQ(Label::createWithSystemFont("Hel\nlo", "Arial", 20)->getContentSize().height, 2 * size.height);
    EXPECT_TRUE(Label::createWithSystemFont("x", "No Such Family 1234", 20)->getFont());

    // The rasterised text is in the text colour, with coverage where the letters are.
    one->setTextColor(Color4B{233, 83, 12, 255});
    const Texture* t = one->getTexture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), int(std::ceil(size.width)));
    int covered = 0;
    for (int y = 0; y < t->getPixelsHigh(); ++y)
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            Color4B p = t->getPixel(x, y);
            if (p.a == 0) continue;
            ++covered;
            EXPECT_EQ(p.r, 233);
            EXPECT_EQ(p.b, 12);
        }
    EXPECT_GT(covered, 40);
    EXPECT_LT(covered, t->getPixelsWide() * t->getPixelsHigh() / 2);
}
