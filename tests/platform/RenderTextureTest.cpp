/*
 * Small scenes are drawn into textures of a few pixels and read back, which checks transforms,
 * blending, clipping and the order of begin, visit and end. A test builds nodes, has them drawn
 * later over earlier in one pass, and compares either single pixels or a letter picture of the
 * whole texture. Coordinates start at the top left and y grows downwards. What a pass draws can be
 * read from the texture only after its end().
 */
#include <gtest/gtest.h>

#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/platform/PictureFixtures.h"

using namespace platform;
using namespace kelvara::test;

namespace {

const Color4B kRed{255, 0, 0, 255};
const Color4B kClear{0, 0, 0, 0};
// A 2 x 2 picture, rows from the top: A B / C D.
const Color4B kA{10, 20, 30, 255}, kB{40, 50, 60, 255}, kC{70, 80, 90, 255}, kD{100, 110, 120, 255};

// The texels are appended in the order A, B, C, D, four bytes each, so the 16 bytes form the rows
// AB and CD. With the anchor at (0, 0) the sprite's position is its top left corner: at (1, 1), A
// lands on pixel (1, 1).
RefPtr<Sprite> quadSprite() {
    Image img;
    img.width = img.height = 2;
    for (Color4B c : {kA, kB, kC, kD}) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    RefPtr<Sprite> s = Sprite::createWithTexture(Texture::createWithImage(std::move(img)));
    s->setAnchorPoint(Vec2(0, 0));
    return s;
}

// The texture is cleared by nothing but its creation, so it starts transparent. The returned
// reference keeps it alive after the render texture itself is gone.
RefPtr<Texture> render(int w, int h, std::initializer_list<Node*> nodes) {
    RefPtr<RenderTexture> rt = RenderTexture::create(w, h);
    rt->begin();
    for (Node* n : nodes) rt->visit(n);
    rt->end();
    return rt->getTexture();
}

// The texture as rows of characters: '.' clear, 'r' red, A-D the picture's texels, '?' else.
std::vector<std::string> picture(const Texture& t) {
    std::vector<std::string> rows;
    for (int y = 0; y < t.getPixelsHigh(); ++y) {
        std::string row;
        for (int x = 0; x < t.getPixelsWide(); ++x) {
            // Colours are compared exactly, alpha included, so a texel that was blended or
            // filtered even slightly shows as '?' and cannot pass for one of the known ones.
            Color4B p = t.getPixel(x, y);
            row += p == kClear ? '.' : p == kRed ? 'r' : p == kA ? 'A' : p == kB ? 'B' : p == kC ? 'C' : p == kD ? 'D' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(RenderTexture, LayerAndSpriteGiveTheExpectedPixels) {
    RefPtr<LayerColor> layer = LayerColor::create(kRed, 6, 4);
    RefPtr<Sprite> sprite = quadSprite();
    sprite->setPosition(1, 1);
    EXPECT_EQ(picture(*render(6, 4, {layer.get(), sprite.get()})), (std::vector<std::string>{
                                                                        "rrrrrr",
                                                                        "rABrrr",
                                                                        "rCDrrr",
                                                                        "rrrrrr",
                                                                    }));

    // The full node transform applies: a child scaled 2 and turned a quarter clockwise, inside a
    // moved parent.
    RefPtr<Node> parent = Node::create();
    parent->setPosition(1, 0);
    RefPtr<Sprite> turned = quadSprite();
    // The sprite turns and scales about its centre. Its 2 x 2 texels become 4 x 4 pixels around
    // (2, 2), and the parent's offset of 1 moves them to columns 1 to 4. A quarter clockwise turns
    // AB / CD into CA / DB.
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setScale(2);
    turned->setRotation(90);
    turned->setPosition(2, 2);
    parent->addChild(turned);
    EXPECT_EQ(picture(*render(6, 4, {parent.get()})), (std::vector<std::string>{
                                                          ".CCAA.",
                                                          ".CCAA.",
                                                          ".DDBB.",
                                                          ".DDBB.",
                                                      }));
}

TEST(RenderTexture, OpacityAndColourBlendOverWhatIsThere) {
    RefPtr<LayerColor> layer = LayerColor::create(kRed, 2, 1);
    RefPtr<LayerColor> veil = LayerColor::create(Color4B{0, 0, 255, 128}, 1, 1);
    RefPtr<Texture> t = render(2, 1, {layer.get(), veil.get()});
    // Blue at alpha 128 over opaque red leaves 255 * 127 / 255 = 127 of red and adds 128 of blue.
    // The tolerance of 1 allows for rounding.
    Color4B mixed = t->getPixel(0, 0);
    EXPECT_NEAR(mixed.r, 127, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
    EXPECT_EQ(mixed.a, 255);
    // Alone on a clear texture a half-transparent layer keeps its colour and its alpha.
    Color4B alone = render(1, 1, {veil.get()})->getPixel(0, 0);
    EXPECT_EQ(alone, (Color4B{0, 0, 255, 128}));

    // A sprite's colour tints its texels; a parent passing its opacity on halves the child's.
    RefPtr<Node> parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    RefPtr<Sprite> s = quadSprite();
    s->setColor(Color3B{255, 0, 255});
    parent->addChild(s);
    // The tint multiplies by channel: (10, 20, 30) with (255, 0, 255) gives (10, 0, 30). Opacity
    // 128 changes only the alpha, so red and blue keep their full values in the texture.
    Color4B a = render(2, 2, {parent.get()})->getPixel(0, 0);
    EXPECT_EQ(a.r, kA.r);
    EXPECT_EQ(a.g, 0);
    EXPECT_EQ(a.b, kA.b);
    EXPECT_NEAR(a.a, 128, 1);
}

TEST(RenderTexture, ClippingAndVisibilityLimitWhatIsDrawn) {
    // The rectangle is in the node's own coordinates. With the node at (1, 0) it covers columns 2
    // to 4 and rows 1 and 2 of the texture.
    RefPtr<ClippingRectangleNode> clip = ClippingRectangleNode::create(Rect(1, 1, 3, 2));
    clip->setPosition(1, 0);
    RefPtr<LayerColor> layer = LayerColor::create(kRed, 10, 10);
    // The shift of -1 cancels the parent's 1, so the layer would fill the whole texture and the
    // clear pixels can come only from clipping.
    layer->setPosition(-1, 0);
    clip->addChild(layer);
    RefPtr<Sprite> hidden = quadSprite();
    hidden->setVisible(false);
    clip->addChild(hidden);
    const std::vector<std::string> clipped = {
        "......",
        "..rrr.",
        "..rrr.",
        "......",
    };
    EXPECT_EQ(picture(*render(6, 4, {clip.get()})), clipped);
    EXPECT_TRUE(clip->isPointVisible(Vec2(2.5f, 1.5f)));
    EXPECT_FALSE(clip->isPointVisible(Vec2(0.5f, 1.5f)));
    // Without clipping the layer reaches row 0. The hidden sprite would put A and B on columns 1
    // and 2 there, so an all red row also shows that it is still not drawn.
    clip->setClippingEnabled(false);
    EXPECT_EQ(picture(*render(6, 4, {clip.get()}))[0], "rrrrrr");
}

TEST(RenderTexture, EndPublishesThePassAndASpriteShowsIt) {
    RefPtr<RenderTexture> rt = RenderTexture::create(4, 2);
    // The sprite takes the texture before anything is drawn. The comparison near the end holds
    // only if later passes reach the texture it already has.
    RefPtr<Sprite> shows = Sprite::createWithTexture(rt->getTexture());
    EXPECT_EQ(shows->getContentSize(), Size(4, 2));

    RefPtr<LayerColor> left = LayerColor::create(kRed, 2, 2);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(left.get());
    EXPECT_EQ(rt->getTexture()->getPixel(0, 0), kClear);  // not before end()
    rt->end();
    EXPECT_EQ(picture(*rt->getTexture()), (std::vector<std::string>{"rr..", "rr.."}));

    // A pass without clearing draws over the earlier one.
    RefPtr<Sprite> s = quadSprite();
    s->setPosition(2, 0);
    rt->begin();
    rt->visit(s.get());
    rt->end();
    EXPECT_EQ(picture(*rt->getTexture()), (std::vector<std::string>{"rrAB", "rrCD"}));

    // The sprite on the render texture draws its content like any picture.
    shows->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(picture(*render(4, 2, {shows.get()})), picture(*rt->getTexture()));

    // Drawing outside a pass is refused with a line and changes nothing.
    LogCapture log;
    rt->visit(left.get());
    rt->end();
    // One line comes from visit() and one from end(), as neither has an open pass.
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(picture(*rt->getTexture()), (std::vector<std::string>{"rrAB", "rrCD"}));
    EXPECT_FALSE(RenderTexture::create(0, 5));
}
