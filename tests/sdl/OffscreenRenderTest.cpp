// The SDL renderer drawing off-screen (no display): every node kind lands where its transform
// puts it, with its colour; the platform's software renderer agrees at the same points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/SoftwareRenderer.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/Harness.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// Builds small scenes with known colours at known places, draws them through the SDL renderer into
// memory and compares single pixels with worked-out values. Sheets, fonts and textures are made by
// the helpers below, so each expected colour follows from numbers in the code. The
// SceneOfEveryKind fixture sets up one shared scene whose probes are checked in the SDL picture
// and in the software rendering; two more of its tests draw that scene repeatedly with one
// renderer to watch its texture copies. The remaining tests build their own scenes for clipping,
// cross-fades, window shapes and PNG output. A scene has to be shown by the harness before a frame
// is drawn, and a frame drawn before the picture is read.
const Color4B kNavy{0, 0, 128, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kMagenta{255, 0, 255, 255}, kCyan{0, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Alpha is left out of the comparison, so a wrong alpha alone passes. The default tolerance of 3
// absorbs rounding in blending: an expected 128 accepts 125 to 131 in each channel.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// std::to_string turns each channel into a number; streaming a byte directly would print it as a
// character.
std::string text(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The pixel at column x, row y from the top.
Color4B at(const Image& img, int x, int y) {
    // Pixels are four bytes each, rows packed without padding. Column 30, row 59 of a 240 wide
    // image starts at byte (59 * 240 + 30) * 4 = 56760. Nothing checks the range, so callers must
    // keep x and y inside the image.
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

// Each call uses a new renderer, so no texture copy carries over from an earlier frame. Tests that
// count copies or uploads must therefore keep their own OffscreenRenderer instead of calling this.
Image renderFrame(Director& director, int width, int height) {
    OffscreenRenderer picture(width, height);
    // A fatal ASSERT_TRUE would not compile here, because it returns without a value and this
    // function returns an Image.
    EXPECT_TRUE(picture.isReady());
    picture.drawFrame(director);
    return picture.readImage();
}

// A 32 x 16 sheet: "red.png" (8 x 8, red) at (0, 0); "quad.png", 6 x 10 upright at (8, 0), green,
// cyan, magenta and yellow in its top-left, top-right, bottom-right and bottom-left quarters; and
// "arrow.png", a 6 x 10 picture green in its top half and yellow in its bottom half, stored turned
// a quarter clockwise at (16, 0).
void writeAtlas(const AssetFolder& assets) {
    // The sheet starts fully transparent, so sampling outside a frame's rectangle brings in no
    // colour that could pass for a neighbour's.
    std::vector<Color4B> sheet(32 * 16, Color4B{0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) sheet[size_t(y * 32 + x)] = kRed;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 10; ++r) sheet[size_t(r * 32 + 8 + c)] = r < 5 ? (c < 3 ? kGreen : kCyan) : (c < 3 ? kYellow : kMagenta);
    // Upright (c, r) is stored at (16 + 9 - r, c).
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 10; ++r) sheet[size_t(c * 32 + 16 + 9 - r)] = r < 5 ? kGreen : kYellow;
    assets.writePng("sheet.png", 32, 16, sheet);
    // Makes one frame entry of the property list. The rectangle gives the upright size even for a
    // rotated frame: arrow.png says {6,10} although its stored pixels take 10 x 6, so the reader
    // has to swap the sides when it cuts the frame out.
    auto frame = [](const char* name, const char* rect, bool rotated, const char* size) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
               "<key>sourceSize</key><string>" + size + "</string></dict>";
    };
    assets.write("atlas.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                                    frame("red.png", "{{0,0},{8,8}}", false, "{8,8}") +
                                    frame("quad.png", "{{8,0},{6,10}}", false, "{6,10}") +
                                    frame("arrow.png", "{{16,0},{6,10}}", true, "{6,10}") +
                                    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                    "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n");
}

// A bitmap font whose "A" is a solid 6 x 8 block, 8 apart.
void writeFont(const AssetFolder& assets) {
    // The image is white over all 8 columns while the glyph takes only 6. With an advance of 8
    // this leaves a 2 pixel gap: for a label starting at x = 10 the glyphs cover 10..16 and
    // 18..24, and a probe at 17 must see the background.
    assets.writePng("block.png", 8, 8, std::vector<Color4B>(64, kWhite));
    assets.write("block.fnt",
                 "info face=\"Block\" size=8\ncommon lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n"
                 "page id=0 file=\"block.png\"\nchars count=1\n"
                 "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");
}

// Most callers pass white, because a sprite's colour and opacity then decide the result alone.
RefPtr<Texture> solid(int w, int h, Color4B c) {
    Image img;
    img.width = w, img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    return Texture::createWithImage(std::move(img));
}

// T is deduced from the RefPtr, so the caller gets the concrete type back and can call setters
// such as setFlippedY. The returned pointer holds no reference of its own; it relies on the parent
// keeping the child.
template <class T>
T* place(Node* parent, RefPtr<T> node, Vec2 position) {
    node->setPosition(position);
    parent->addChild(node);
    return node.get();
}

struct Probe {
    const char* what;
    int x, y;  // design point = output pixel (column, rows counted from the bottom)
    Color4B want;
};

// A 240 x 120 scene, one design unit a pixel, with one corner for each node kind.
class SceneOfEveryKind : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet and font files must be written before the frame cache and the bitmap label
        // below load them by name.
        writeAtlas(assets);
        writeFont(assets);
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist"));
        // Order -10 keeps the navy layer behind everything else. Navy therefore means that no node
        // covers a point, while black would mean that even the layer is absent.
        scene->addChild(LayerColor::create(kNavy, 240, 120), -10);

        // The 8 x 8 frame becomes 16 x 12 around (30, 60), covering 22..38 by 54..66. The two
        // unequal factors make a swap of width and height visible: (37, 60) is inside and (30, 67)
        // outside.
        place(scene.get(), Sprite::createWithSpriteFrameName("red.png"), Vec2(30, 60))->setScale(2, 1.5f);
        place(scene.get(), Sprite::createWithSpriteFrameName("quad.png"), Vec2(50, 60));
        place(scene.get(), Sprite::createWithSpriteFrameName("arrow.png"), Vec2(70, 60));
        // The flip must act on the upright picture, not on the stored one. Flipping along the
        // wrong axis of the rotated frame would leave green on top.
        place(scene.get(), Sprite::createWithSpriteFrameName("arrow.png"), Vec2(80, 60))->setFlippedY(true);
        Sprite* mirrored = place(scene.get(), Sprite::createWithSpriteFrameName("quad.png"), Vec2(90, 60));
        mirrored->setFlippedX(true);
        mirrored->setFlippedY(true);
        // Nested: stretched twice in height, then turned a quarter clockwise, so the arrow's
        // green top points right and the picture lies 20 wide and 6 high around (120, 60).
        Node* turned = place(scene.get(), Node::create(), Vec2(120, 60));
        turned->setRotation(90);
        // The stretch applies before the turn, so an arrow point (x, y) lands at (2y, -x) from the
        // node: its top-left corner (-3, 5) goes to (10, 3), which is (130, 63) in the scene. In
        // the other order the picture would be 10 wide and 12 high.
        turned->setScale(1, 2);
        place(turned, Sprite::createWithSpriteFrameName("arrow.png"), Vec2(0, 0));
        Sprite* faded = place(scene.get(), Sprite::createWithTexture(solid(10, 10, kWhite)), Vec2(160, 100));
        faded->setColor(Color3B{255, 0, 0});
        // Opacity 128 of 255 is about one half: red gives 255 * 128 / 255 = 128 and the navy
        // beneath keeps 128 * 127 / 255, about 64. Hence the expected (128, 0, 64).
        faded->setOpacity(128);

        Label* blocks = place(scene.get(), Label::createWithBMFont("block.fnt", "AA"), Vec2(10, 10));
        blocks->setAnchorPoint(Vec2(0, 0));
        blocks->setColor(Color3B{255, 0, 255});
        system = place(scene.get(), Label::createWithSystemFont("Hello", "Arial", 16), Vec2(60, 25));

        RefPtr<ProgressTimer> radial = ProgressTimer::create(Sprite::createWithTexture(solid(20, 20, kWhite)));
        // 33 % of a full circle is 118.8 degrees, counted clockwise from the top. The probes at 45
        // and 90 degrees are filled; those at 135, 270 and 315 are not.
        radial->setPercentage(33);
        place(scene.get(), radial, Vec2(120, 20));

        // Shows its 40 x 40 green child only inside 160..180 x 10..30.
        Node* clip = place(scene.get(), ClippingRectangleNode::create(Rect(0, 0, 20, 20)), Vec2(160, 10));
        // The child covers 150..190 by 0..40, which is 10 more than the region on each side, so a
        // missing clip shows at the probes left, right and above.
        place(clip, LayerColor::create(kGreen, 40, 40), Vec2(-10, -10));

        // At 100 particles a second the single particle is born within the 0.1 s advanced below,
        // and a life of 10 s keeps it there. Equal start and end values make its size and colour
        // independent of its age.
        RefPtr<ParticleSystemQuad> sparks = ParticleSystemQuad::createWithTotalParticles(1);
        sparks->setLife(10);
        sparks->setEmissionRate(100);
        sparks->setStartSize(10);
        sparks->setEndSize(ParticleSystem::kStartEqualsEnd);
        sparks->setStartColor(Color4F(1, 1, 0, 1));
        sparks->setEndColor(Color4F(1, 1, 0, 1));
        place(scene.get(), sparks, Vec2(210, 20));

        canvas = RenderTexture::create(10, 10);
        canvas->clear(Color4F(0, 1, 1, 1));
        place(scene.get(), Sprite::createWithTexture(canvas->getTexture()), Vec2(210, 60));

        // The whole scene has to be in place before it is shown and advanced; without the advance
        // no time passes for the particle to be emitted.
        h.show(scene);
        h.advance(0.1);
    }

    // Checks each probe in the SDL picture and in the platform's software rendering.
    void expectProbes(const Image& sdl, const std::vector<Probe>& probes) {
        // The software renderer draws the scene directly, without the director. When only the SDL
        // check of a probe fails, the two renderers differ; when both fail, the scene or the
        // expected value is the likelier cause.
        Canvas reference(240, 120);
        SoftwareRenderer(reference).draw(scene.get());
        for (const Probe& p : probes) {
            // Probes count rows from the bottom and images from the top: y = 60 becomes row 59 and
            // y = 0 becomes row 119.
            const Color4B got = at(sdl, p.x, 120 - 1 - p.y);
            EXPECT_TRUE(near(got, p.want)) << p.what << " at (" << p.x << "," << p.y << "): " << text(got) << " want "
                                           << text(p.want);
            const Color4B ref = reference.pixel(p.x, 120 - 1 - p.y);
            EXPECT_TRUE(near(ref, p.want)) << p.what << " in the software rendering: " << text(ref);
        }
    }

    // Declared first, so it is destroyed last, after the scene and the harness that use its files.
    AssetFolder assets;
    Harness h{HarnessOptions{.frame = {240, 120}, .design = {240, 120}}};
    RefPtr<Scene> scene = Scene::create();
    // Points at a label owned by the scene. It and canvas are kept because later tests change them
    // after SetUp.
    Label* system = nullptr;
    RefPtr<RenderTexture> canvas;
};

}  // namespace

TEST_F(SceneOfEveryKind, EveryNodeKindLandsWhereItsTransformPutsIt) {
    const Image img = renderFrame(h.director(), 240, 120);
    // Each position follows from the node's place and size. The upright quad.png is 6 x 10 around
    // (50, 60), so it covers 47..53 by 55..65, and (48, 63) lies in its top-left quarter.
    expectProbes(img, {
                          {"scaled sprite, centre", 30, 60, kRed},
                          {"scaled sprite, inside its 2x width", 37, 60, kRed},
                          {"scaled sprite, outside its 1.5x height", 30, 67, kNavy},
                          {"left of the scaled sprite", 20, 60, kNavy},
                          {"atlas frame, top left", 48, 63, kGreen},
                          {"atlas frame, top right", 52, 63, kCyan},
                          {"atlas frame, bottom left", 48, 56, kYellow},
                          {"atlas frame, bottom right", 52, 56, kMagenta},
                          {"rotated atlas frame, top half", 70, 63, kGreen},
                          {"rotated atlas frame, bottom half", 70, 56, kYellow},
                          {"flipped rotated frame, top half", 80, 63, kYellow},
                          {"flipped rotated frame, bottom half", 80, 56, kGreen},
                          {"frame flipped both ways, top left", 88, 63, kMagenta},
                          {"frame flipped both ways, top right", 92, 63, kYellow},
                          {"frame flipped both ways, bottom right", 92, 56, kGreen},
                          {"turned and stretched, the top now right", 127, 60, kGreen},
                          {"turned and stretched, the bottom now left", 112, 60, kYellow},
                          {"turned: the top-left corner lands at the right, above", 129, 62, kGreen},
                          {"turned: only 6 high", 120, 64, kNavy},
                          {"half-transparent red over navy", 160, 100, Color4B{128, 0, 64, 255}},
                          {"bitmap glyph 1", 13, 16, kMagenta},
                          {"between the glyphs", 17, 16, kNavy},
                          {"bitmap glyph 2", 21, 16, kMagenta},
                          {"radial 33 %: 45 degrees", 126, 26, kWhite},
                          {"radial 33 %: 90 degrees", 128, 19, kWhite},
                          {"radial 33 %: 135 degrees", 126, 14, kNavy},
                          {"radial 33 %: 270 degrees", 112, 20, kNavy},
                          {"radial 33 %: 315 degrees", 114, 26, kNavy},
                          {"clipped child inside", 170, 20, kGreen},
                          {"clipped child cut left", 155, 20, kNavy},
                          {"clipped child cut right", 185, 20, kNavy},
                          {"clipped child cut above", 170, 35, kNavy},
                          {"particle", 210, 20, kYellow},
                          {"render texture", 210, 60, kCyan},
                      });
    // The system-font label: some text-coloured pixels inside its box, none beside it.
    const Rect box = system->getBoundingBox();
    // Glyph shapes depend on the font used, so pixels are counted instead of probed. The wide
    // tolerance of 40 lets softened glyph edges count too.
    int bright = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) bright += near(at(img, x, 119 - y), kWhite, 40);
    EXPECT_GT(bright, 10);
    EXPECT_TRUE(near(at(img, int(box.getMaxX()) + 3, 119 - 25), kNavy));
}

TEST_F(SceneOfEveryKind, RedrawnTexturesAreUploadedAgain) {
    // One renderer has to serve all the frames, since the upload count belongs to its texture
    // store. The harness is not advanced in between, so nothing but the canvas changes.
    OffscreenRenderer picture(240, 120);
    picture.drawFrame(h.director());
    EXPECT_TRUE(near(at(picture.readImage(), 210, 119 - 60), kCyan));
    const uint64_t uploads = picture.renderer().textures().uploadCount();
    picture.drawFrame(h.director());
    EXPECT_EQ(picture.renderer().textures().uploadCount(), uploads) << "an unchanged texture is not uploaded again";
    canvas->clear(Color4F(1, 0, 1, 1));
    picture.drawFrame(h.director());
    EXPECT_TRUE(near(at(picture.readImage(), 210, 119 - 60), kMagenta));
    // Exactly one more upload: the canvas was redrawn, and the unchanged textures must not be sent
    // again with it.
    EXPECT_EQ(picture.renderer().textures().uploadCount(), uploads + 1);
}

TEST_F(SceneOfEveryKind, CopiesOfTexturesNothingShowsAreDropped) {
    OffscreenRenderer picture(240, 120);
    picture.drawFrame(h.director());
    // The new text brings one texture in and must push the old one out, so the size stays equal. A
    // copy that lingered would make it before + 1.
    const size_t before = picture.renderer().textures().size();
    system->setString("Bye");  // the old rasterised text is released by the label
    picture.drawFrame(h.director());
    EXPECT_EQ(picture.renderer().textures().size(), before);
    // The scene gives up its reference to the label here, so system must not be used afterwards.
    // The copy of its text is dropped when the next frame is drawn.
    system->removeFromParent();
    picture.drawFrame(h.director());
    EXPECT_EQ(picture.renderer().textures().size(), before - 1);
}

TEST(OffscreenRender, TurnedClippingNodeClipsToTheUprightBoxAroundItsRegion) {
    Harness h{HarnessOptions{.frame = {100, 100}, .design = {100, 100}}};
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ClippingRectangleNode> clip = ClippingRectangleNode::create(Rect(-10, -10, 20, 20));
    clip->setPosition(50, 50);
    clip->setRotation(45);
    // The child is centred on the node and turns with it, still reaching about 70 along the axes.
    // Both probes lie well within it, so only the clip can make the second one black.
    place(clip.get(), LayerColor::create(kGreen, 100, 100), Vec2(-50, -50));
    scene->addChild(clip);
    h.show(scene);
    // The box spans about 35.9..64.1 both ways. A point 12 right and 12 up lies inside it but
    // outside the turned square, whose edge needs the two offsets to add up to 14.1 at most; 16 to
    // the right is past the box.
    const Image img = renderFrame(h.director(), 100, 100);
    // The turned square reaches 14.1 from its centre along the axes; the box around it too.
    EXPECT_TRUE(near(at(img, 50 + 12, 49 - 12), kGreen)) << "a corner of the box, outside the turned square";
    EXPECT_TRUE(near(at(img, 50 + 16, 49), kBlack)) << "beyond the box";
}

TEST(OffscreenRender, CrossFadeMixesTheOutgoingSceneOverTheIncoming) {
    Harness h{HarnessOptions{.frame = {40, 40}, .design = {40, 40}}};
    auto filled = [](Color4B c) {
        RefPtr<Scene> s = Scene::create();
        s->addChild(LayerColor::create(c, 40, 40));
        return s;
    };
    h.show(filled(kRed));
    // Showing a second scene while the red one runs starts the fade, so red is the outgoing scene.
    h.show(filled(Color4B{0, 0, 255, 255}));
    struct Step {
        double advance;
        Color4B want;
    };
    // 0.15 s of fade: the red scene at 1 - progress over the blue one.
    for (const Step& s : {Step{0, kRed}, Step{0.075, Color4B{128, 0, 127, 255}}, Step{0.045, Color4B{51, 0, 204, 255}},
                          Step{0.1, Color4B{0, 0, 255, 255}}}) {
        // The advances add up to 0, 0.075, 0.12 and 0.22 s. At 0.12 s the progress is 0.8, leaving
        // red 255 * 0.2 = 51 and blue 204; the last step lies past the end of the fade.
        h.advance(s.advance);
        const Color4B got = at(renderFrame(h.director(), 40, 40), 20, 20);
        EXPECT_TRUE(near(got, s.want)) << "after " << s.advance << " s more: " << text(got);
    }
    EXPECT_FALSE(h.director().isInTransition());
}

TEST(OffscreenRender, PortraitAndLandscapeWindowsBothRender) {
    struct Case {
        const char* what;
        Size frame, design;
        // ShowAll takes the smaller of the two scales. A 100 x 120 design in a 200 x 120 window
        // stays at scale 1 with borders of 50 left and right, so the corner square covers columns
        // 50..59. ExactFit scales each axis alone: 240 into 120 halves the square's width to 5.
        ResolutionPolicy policy;
        // The picture's size is separate from the window's. A 200 x 120 picture of a 100 x 60
        // window doubles everything, so the square is 20 x 20 and its right edge lies between
        // columns 18 and 22.
        int pictureW, pictureH;
        struct Pixel {
            const char* what;
            int column, row;  // row from the top
            Color4B want;
        };
        std::vector<Pixel> pixels;
    };
    // A white 10 x 10 square sits at the design area's lower-left corner, over a cyan layer.
    const Case cases[] = {
        {"portrait design in a landscape window, show-all",
         {200, 120}, {100, 120}, ResolutionPolicy::ShowAll, 200, 120,
         {{"left border", 20, 60, kBlack}, {"right border", 180, 60, kBlack}, {"centre", 100, 60, kCyan},
          {"corner square", 55, 115, kWhite}, {"left of it", 45, 115, kBlack}}},
        {"landscape design in a portrait window, show-all",
         {120, 200}, {120, 100}, ResolutionPolicy::ShowAll, 120, 200,
         {{"top border", 60, 20, kBlack}, {"bottom border", 60, 180, kBlack}, {"centre", 60, 100, kCyan},
          {"corner square", 5, 145, kWhite}, {"below it", 5, 155, kBlack}}},
        {"portrait window, exact fit stretches", {120, 200}, {240, 200}, ResolutionPolicy::ExactFit, 120, 200,
         {{"corner square, half as wide", 4, 195, kWhite}, {"beside it", 6, 195, kCyan}, {"far corner", 119, 0, kCyan}}},
        {"a picture twice the frame shows the frame over all of it", {100, 60}, {100, 60}, ResolutionPolicy::ExactFit, 200,
         120, {{"corner square, twice as large", 18, 102, kWhite}, {"beside it", 22, 102, kCyan}}},
    };
    for (const Case& c : cases) {
        Harness h{HarnessOptions{.frame = c.frame, .design = c.design, .policy = c.policy}};
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create(kCyan, c.design.width, c.design.height));
        // Added after the cyan layer with the same order, so it is drawn over it.
        scene->addChild(LayerColor::create(kWhite, 10, 10));
        h.show(scene);
        const Image img = renderFrame(h.director(), c.pictureW, c.pictureH);
        for (const auto& p : c.pixels) {
            const Color4B got = at(img, p.column, p.row);
            EXPECT_TRUE(near(got, p.want)) << c.what << ", " << p.what << ": " << text(got);
        }
    }
}

TEST(OffscreenRender, ScreenshotIsWrittenAsPng) {
    AssetFolder folder;
    Harness h{HarnessOptions{.frame = {30, 20}, .design = {30, 20}}};
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(kRed, 30, 20));
    h.show(scene);
    OffscreenRenderer picture(30, 20);
    picture.drawFrame(h.director());
    const std::string file = folder.path() + "/shot.png";
    // Fatal on failure, because the steps below read the file back; that shows the PNG holds the
    // picture and not just that saving returned true.
    ASSERT_TRUE(picture.savePng(file));
    Image back;
    std::string error;
    ASSERT_TRUE(loadImageFile(file, back, error)) << error;
    EXPECT_EQ(back.width, 30);
    EXPECT_EQ(back.height, 20);
    EXPECT_TRUE(near(at(back, 15, 10), kRed));
    // The capture starts before the save that must fail, so that it catches the message. A missing
    // folder has to give false and exactly one error naming the file.
    LogCapture log;
    EXPECT_FALSE(picture.savePng(folder.path() + "/no/such/folder/shot.png"));
    EXPECT_EQ(log.errorsWith("shot.png"), 1);
}
