// Edit boxes on the desktop: SDL's text input runs only while a box has the focus and its events
// reach that box; and an edit box drawn off-screen shows its text, placeholder and caret inside
// its box, in the SDL picture and the software rendering alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/input/TextInput.h"
#include "platform/scene/EditBox.h"
#include "platform/scene/Label.h"
#include "platform/scene/SoftwareRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/Harness.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// Feeds made-up SDL events to a window and checks what the edit box and SDL's text input state
// make of them, then draws three boxes with two renderers and checks the pixels. The push helpers
// only queue events; they take effect when window->frame(0) handles the queue, so the window test
// queues, runs a frame and then checks. The picture test turns both drawings into an Image, so
// that count() and one set of expectations serve both.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Takes window points with y down, and queues the press and the release as a pair.
void pushClick(int x, int y) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        push(e);
    }
}

void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and its last byte is left alone, so the text stays terminated.
    // Longer text would be cut, perhaps inside a UTF-8 character, so callers pass short ones.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    push(e);
}

// Composition is text an input method is still working on. It has its own event type, and the box
// must keep it apart from its text.
void pushComposition(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
    push(e);
}

void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    push(e);
}

}  // namespace

// The window of 320 x 200 pixels shows a design area of 160 x 100: the mouse lands at half its
// coordinates, y up. The box spans 20..140 x 40..70 in design units.
TEST(EditBoxWindow, SdlTextEventsReachTheFocusedBoxAndOnlyWhileItHasTheFocus) {
    // Must come before the window opens, because SDL picks its video driver when video starts. The
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Harness h{HarnessOptions{.frame = {320, 200}, .design = {160, 100}}};
    RefPtr<Scene> scene = Scene::create();
    RefPtr<EditBox> box = EditBox::create(Size(120, 30));
    box->setPosition(80, 55);
    box->setMaxLength(8);
    scene->addChild(box);
    h.show(scene);
    int backKeys = 0;
    WindowCallbacks callbacks;
    callbacks.backPressed = [&backKeys] { return ++backKeys, false; };
    std::unique_ptr<SdlWindow> window = SdlWindow::open(h.director(), callbacks);
    ASSERT_TRUE(window);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no box has the focus";

    // Queued ahead of the click, so it is handled while no box has the focus and must leave the
    // box empty.
    pushText("lost");
    // Halved, the point is (80, 45) from the top, and 100 - 45 = 55 from the bottom.
    pushClick(160, 90);  // design (80, 55): inside the box
    ASSERT_TRUE(window->frame(0));
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_EQ(box->getText(), "");

    pushText("caf\xc3\xa9");
    pushComposition("\xce\xba");
    ASSERT_TRUE(window->frame(0));
    EXPECT_EQ(box->getText(), "caf\xc3\xa9");
    EXPECT_EQ(box->getComposition(), "\xce\xba");
    // The committed letter makes five characters, and the two backspaces take it and the accented
    // e away, leaving "caf". The paste then has room for five more: the euro sign, a blank, 1, 0
    // and a blank. Both the deletion and the limit count characters, not bytes; the euro sign
    // alone is three bytes.
    pushText("\xce\xba");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_BACKSPACE);
    SDL_SetClipboardText("\xe2\x82\xac 10 and more");
    pushKey(SDLK_v, KMOD_LCTRL);
    pushKey(SDLK_v);  // no Ctrl: only a key
    ASSERT_TRUE(window->frame(0));
    EXPECT_EQ(box->getText(), "caf\xe2\x82\xac 10 ") << "the paste cut at 8 characters";

    pushKey(SDLK_ESCAPE);
    ASSERT_TRUE(window->frame(0));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(backKeys, 0) << "escape ended the editing instead";
    EXPECT_FALSE(SDL_IsTextInputActive());
    pushKey(SDLK_ESCAPE);
    ASSERT_TRUE(window->frame(0));
    EXPECT_EQ(backKeys, 1) << "with no box editing, escape is the back key";

    pushClick(160, 90);
    pushKey(SDLK_RETURN);
    ASSERT_TRUE(window->frame(0));
    EXPECT_FALSE(box->isEditing()) << "return ends a single-line box";
    EXPECT_FALSE(SDL_IsTextInputActive());

    pushClick(160, 90);
    // This lands at design (5, 95), left of the box and above it.
    pushClick(10, 10);  // outside
    ASSERT_TRUE(window->frame(0));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // The window goes while the harness still lives. setFocusHandler() returns the handler set
    // before, so null below shows that the window left none behind.
    window.reset();
    EXPECT_EQ(TextInput::getInstance().setFocusHandler(nullptr), nullptr) << "the window unhooked itself";
}

TEST(EditBoxWindow, DesignPointsMapBackToTheMousePointsTheyCameFrom) {
    // A 400 x 200 design in a 400 x 300 frame leaves bars of 50 pixels above and below. The window
    // measures 200 x 150 points, two pixels to a point, so the bars are 25 points high and the
    // picture spans y 25 to 125, the range tried below.
    Harness h{HarnessOptions{.frame = {400, 300}, .design = {400, 200}, .policy = ResolutionPolicy::ShowAll}};
    WindowInput input(h.director(), {});
    input.setWindowPoints(Size(200, 150));
    for (Vec2 p : {Vec2(0, 25), Vec2(100, 75), Vec2(200, 125)}) {
        const Vec2 back = input.toWindow(input.toDesign(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

namespace {

const Color4B kNavy{0, 0, 128, 255}, kOrange{240, 140, 20, 255}, kWhite{255, 255, 255, 255};

// Each colour channel must lie within the tolerance; alpha is not compared.
bool near(Color4B a, Color4B b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Counts the pixels of `want` in the design rectangle `r` of a picture one design unit a pixel.
int count(const Image& img, Rect r, Color4B want, int tolerance) {
    int n = 0;
    // The upper bounds are exclusive, so a 1 x 1 rectangle tests one pixel, even at a fractional
    // position such as the caret's.
    for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
        for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x) {
            // Image rows run from the top while design y runs upward: in a picture 180 high,
            // design row 145 is image row 34.
            const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
            n += near(Color4B{p[0], p[1], p[2], 255}, want, tolerance);
        }
    return n;
}

Image softwareImage(Node* scene, int w, int h) {
    Canvas canvas(w, h);
    SoftwareRenderer(canvas).draw(scene);
    Image img;
    img.width = w, img.height = h;
    // Rows go in from row 0 on, the top-first order that count() expects.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = canvas.pixel(x, y);
            img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, 255});
        }
    return img;
}

}  // namespace

// A 240 x 180 scene: at the top, an orange box of 160 x 30 holding more text than fits (not being
// edited, it shows the text's beginning); below
// it, a multi-line box of 160 x 80 being edited, with three lines and a composition; at the
// bottom, an empty box showing its grey placeholder.
TEST(EditBoxPicture, TextPlaceholderCaretAndCompositionShowInsideTheirBoxes) {
    // Frame and design are equal, so one design unit is one pixel, as count() requires.
    Harness h{HarnessOptions{.frame = {240, 180}, .design = {240, 180}}};
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(kNavy, 240, 180), -1);
    auto add = [&](Size size, Vec2 centre, RefPtr<Node> background) {
        RefPtr<EditBox> box = EditBox::create(size, background);
        box->setPosition(centre);
        box->setFont("Arial", 18);
        scene->addChild(box);
        return box;
    };
    // The backgrounds are made only 10 x 10; the corner checks below hold only if the box
    // stretches them to its own size.
    RefPtr<EditBox> full = add(Size(160, 30), Vec2(120, 160), LayerColor::create(kOrange, 10, 10));
    RefPtr<EditBox> lines = add(Size(160, 80), Vec2(120, 95), LayerColor::create(kOrange, 10, 10));
    lines->setInputMode(EditBox::InputMode::MultiLine);
    RefPtr<EditBox> empty = add(Size(160, 30), Vec2(120, 25), nullptr);
    empty->setPlaceholder("your e-mail");
    h.show(scene);
    full->setText("caf\xc3\xa9 au lait, s'il vous pla\xc3\xaet");
    // The typing and the composition go to the box with the focus, so the other two stay unedited
    // and must show no caret.
    lines->beginEditing();
    h.type("Dear team,\nthe game\nis fun ");
    TextInput::getInstance().setComposition("xyz");

    OffscreenRenderer picture(240, 180);
    ASSERT_TRUE(picture.isReady());
    picture.drawFrame(h.director());
    const Image sdl = picture.readImage();
    // Kept in the build's screenshot folder for a look.
    std::filesystem::create_directories(KELVARA_SCREENSHOT_DIR);
    EXPECT_TRUE(picture.savePng(std::string(KELVARA_SCREENSHOT_DIR) + "/edit_box_offscreen.png"));
    const Image software = softwareImage(scene.get(), 240, 180);

    const Rect linesBox = lines->getBoundingBox();  // 40..200 x 55..135
    // A point half a unit inside the caret's left edge and 8 units up, so that the sample falls
    // within the thin bar and not on its border.
    const Vec2 caret = lines->getCaret()->convertToWorldSpace(Vec2(0.5f, 8));
    const Rect underline = lines->getCompositionUnderline()->getBoundingBox();
    // A bounding box is in the parent's coordinates, so the parent has to convert its middle to
    // scene units.
    const Vec2 underlineMiddle = lines->getCompositionUnderline()->getParent()->convertToWorldSpace(
        Vec2(underline.getMidX(), underline.getMidY()));
    EXPECT_TRUE(linesBox.containsPoint(caret));
    for (const Image* img : {&sdl, &software}) {
        SCOPED_TRACE(img == &sdl ? "SDL" : "software");
        // Letters have soft edges, so their checks use a wide tolerance and a lower limit instead
        // of an exact count.
        EXPECT_GT(count(*img, Rect(40, 145, 160, 30), kWhite, 40), 60) << "letters in the top box";
        EXPECT_GT(count(*img, Rect(40, 145, 160, 30), kOrange, 8), 2000) << "the background fills the box";
        // The box covers x 40 to 199 and y 145 to 174, so these are its last pixels, and the
        // points of the next loop are the first ones outside.
        for (Vec2 corner : {Vec2(40, 145), Vec2(199, 145), Vec2(40, 174), Vec2(199, 174)})
            EXPECT_EQ(count(*img, Rect(corner.x, corner.y, 1, 1), kOrange, 8), 1) << "to its corner " << corner.x << "," << corner.y;
        for (Vec2 beside : {Vec2(39, 160), Vec2(200, 160), Vec2(120, 144), Vec2(120, 175)})
            EXPECT_EQ(count(*img, Rect(beside.x, beside.y, 1, 1), kNavy, 8), 1) << "and no further " << beside.x << "," << beside.y;
        // Where nothing may show, the tolerance is wider still, so that faint letter edges count
        // as well.
        EXPECT_EQ(count(*img, Rect(200, 145, 40, 30), kWhite, 60), 0) << "the text beyond the box stays hidden";
        EXPECT_EQ(count(*img, Rect(40, 145, 5, 30), kWhite, 60), 0) << "and so does the text in its padding";
        EXPECT_EQ(count(*img, Rect(caret.x, caret.y, 1, 1), kWhite, 10), 1) << "the caret after the composition";
        EXPECT_EQ(count(*img, Rect(underlineMiddle.x, underlineMiddle.y, 1, 1), kWhite, 10), 1) << "the underline";
        EXPECT_GT(count(*img, Rect(40, 55, 160, 80), kWhite, 40), 150) << "three lines";
        EXPECT_GT(count(*img, Rect(40, 10, 160, 30), Color4B{128, 128, 128, 255}, 40), 20) << "grey placeholder";
        // White within 60 starts at 195, and the grey above reaches only 168, so placeholder
        // pixels cannot be taken for a caret.
        EXPECT_EQ(count(*img, Rect(40, 10, 160, 30), kWhite, 60), 0) << "and no caret in the box not edited";
    }
}
