/*
 * Takes the place of the splash scene when none is registered. After a short delay it checks
 * whether the scene that the play mode asks for has a factory. If so, it loads the pictures and
 * music and opens that scene; if not, it stays on screen with a notice and, when a test level was
 * given, a drawing of its board. The notice is laid out from the top down, each text returning the
 * height where the next one starts.
 */
#include "app/StandInSplash.h"

#include <algorithm>
#include <cstdio>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "board/GameLevel.h"
#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/AudioEngine.h"
#include "platform/system/FileUtils.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {

constexpr double kStartDelay = 0.15;

// Wording for the log and the notice; a kind without a case gets a neutral phrase, so the result
// is never null.
const char* sceneName(int kind) {
    switch (kind) {
    case kMainScene: return "the main scene";
    case kLevelScene: return "the level map";
    case kGameScene: return "the game scene";
    default: return "the scene";
    }
}

// The single pictures the splash scene registers as frames of their own.
std::vector<std::string> singlePictures() {
    std::vector<std::string> names;
    for (int i = 1; i <= 7; ++i) names.push_back("p" + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i) names.push_back("pop_h" + std::to_string(i) + ".png");
    for (const char* n : {"pop_hl.png", "pop_hll.png", "pop_c8.png", "cella.png", "cellb.png", "cellc.png", "celld.png",
                          "celle.png", "cellf.png", "corner1.png", "corner2.png", "bbg1.png", "bbg2.png"})
        names.push_back(n);
    return names;
}

// Colours 1 to 7 of the balloons, for the board preview.
Color4B balloonColour(int colour) {
    static const Color4B palette[] = {{230, 60, 60, 255},  {60, 120, 230, 255}, {70, 190, 80, 255}, {245, 200, 50, 255},
                                      {170, 80, 200, 255}, {250, 140, 40, 255}, {60, 200, 210, 255}};
    // Expects a colour of at least 1. Higher ones wrap round: 8 gives (8 - 1) % 7 = 0, the same
    // red as colour 1.
    return palette[(colour - 1) % 7];
}

}  // namespace

void StandInSplash::registerIfMissing() {
    // A splash scene registered earlier is kept, and one registered later replaces this factory in
    // the table, so the order of the two calls does not matter.
    if (SceneRegistry::isRegistered(kSplashScene)) return;
    SceneRegistry::registerScene(kSplashScene, &StandInSplash::createScene);
}

RefPtr<Scene> StandInSplash::createScene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<StandInSplash> layer = makeRef<StandInSplash>();
    const GameApp* app = GameApp::getInstance();
    // Without an application the scene's own size stands in for the design size.
    const Size design = app ? app->designSize : scene->getContentSize();
    layer->setContentSize(design);
    // Order -1 keeps the backdrop behind the board squares at 0 and the texts at 1.
    layer->addChild(LayerColor::create(Color4B{34, 52, 84, 255}, design.width, design.height), -1);
    scene->addChild(layer, 0, 0);
    return scene;
}

void StandInSplash::onEnter() {
    SceneLayer::onEnter();
    // A layer can enter more than once; the flag keeps the start from being scheduled again.
    if (started_) return;
    started_ = true;
    scheduleOnce([this] { start(); }, kStartDelay);
}

void StandInSplash::start() {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    const int next = app->playMode == 0 ? kMainScene : kGameScene;
    // Tested before anything is loaded: with no scene to open, neither pictures nor music are
    // needed and the notice stays up.
    if (!SceneRegistry::isRegistered(next)) {
        showMissing(next);
        return;
    }
    KWARN("stand-in splash scene: the game has no splash scene yet; this stand-in loads the pictures and opens %s",
          sceneName(next));
    // Test play and balancing use the large sheets whatever the window, as the splash scene does.
    loadPictures(app->playMode != 0 || app->screenType >= 4 ? "1280X720" : "480X320");
    AudioEngine& audio = AudioEngine::getInstance();
    audio.preloadBackgroundMusic(SoundManager::trackFile(1));
    audio.preloadBackgroundMusic(SoundManager::trackFile(2));
    // The volume is set before the track starts, so it does not begin at another level.
    if (app->isSound) {
        audio.setBackgroundMusicVolume(0.8f);
        SoundManager::playBg1();
    }
    app->ReplaceSceneWithAnim(next, true);
}

void StandInSplash::loadPictures(const std::string& prefix) {
    FileUtils& files = FileUtils::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    std::vector<std::string> missing;
    const std::vector<std::string> pictures = singlePictures();
    for (const std::string& name : pictures) {
        if (!files.isFileExist(name)) {
            missing.push_back(name);
            continue;
        }
        if (RefPtr<Texture> t = TextureCache::getInstance().addImage(name))
            frames.addSpriteFrame(SpriteFrame::createWithTexture(t), name);
    }
    const char* sheets[] = {"_1", "_2", "_3", "_4", "_Map"};
    for (const char* sheet : sheets) {
        std::string base = prefix + sheet;
        // Test play and balancing take the large sheets whatever the screen class, so they may lie
        // outside the class's own folders: look in the large class's folder too.
        if (!files.isFileExist(base + ".plist")) base = prefix + (std::string(sheet) == "_Map" ? "_M/" : "_KT/") + base;
        if (!files.isFileExist(base + ".plist")) {
            // Listed by its plain name, since `base` now holds the fallback path.
            missing.push_back(prefix + sheet + ".plist");
            continue;
        }
        frames.addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
    // One line for what is missing, not one per file: until the art is built nothing is there.
    if (!missing.empty())
        KWARN("stand-in splash scene: %zu of %zu pictures and sheets are missing (first %s); the art is drawn into the "
              "build's assets folder by tools/assetgen",
              missing.size(), pictures.size() + std::size(sheets), missing.front().c_str());
}

void StandInSplash::showMissing(int kind) {
    const GameApp* app = GameApp::getInstance();
    KERROR("scene kind %d (%s) is not registered in this build: the stand-in splash scene shows %s instead", kind,
           sceneName(kind), app && !app->testLevelText.empty() ? "the level's board" : "a notice");
    const Size design = getContentSize();
    // Text sizes and margins are shares of the shorter side, so they stay the same when the window
    // turns. At 1280 x 720 the unit is 720, the title is 64.8 high and starts at 720 - 28.8 =
    // 691.2.
    const float unit = std::min(design.width, design.height);
    char line[160];
    std::snprintf(line, sizeof line, "Scene kind %d (%s) is not part of this build yet.", kind, sceneName(kind));
    float top = design.height - unit * 0.04f;
    top = addText("Kelvara", unit * 0.09f, top);
    top = addText(line, unit * 0.04f, top);
    // Placed at a fixed height near the bottom, so its returned position is not used; the board
    // preview ends above it.
    addText("Close the window to quit.", unit * 0.03f, unit * 0.07f);
    if (app && !app->testLevelText.empty()) addBoardPreview(app->testLevelText, top);
    else addText("A level can be tried with: kelvara --level FILE", unit * 0.035f, top);
}

// Returns the top for the next text: this label's top less its real height, however many lines it
// wrapped to, and a gap of 0.4 of the font size. A size of 28.8 leaves a gap of 11.52.
float StandInSplash::addText(const std::string& text, float size, float top) {
    // Wrapped to the width, for portrait windows; each line of text below the one before.
    RefPtr<Label> label =
        Label::createWithSystemFont(text, "Arial", size, Size(getContentSize().width * 0.9f, 0), TextHAlignment::CENTER);
    // Anchored at the top centre, so a label with more lines grows downwards from `top`.
    label->setAnchorPoint(Vec2(0.5f, 1));
    label->setPosition(getContentSize().width / 2, top);
    addChild(label, 1);
    return top - label->getContentSize().height - size * 0.4f;
}

void StandInSplash::addBoardPreview(const std::string& levelText, float top) {
    GameLevel level;
    level.init();
    level.LoadLevel(levelText.c_str());
    // An empty reason means the level can be played. An invalid level is still drawn below, with
    // the reason in the text line.
    const std::string invalid = level.getInvalidReason();
    char line[200];
    std::snprintf(line, sizeof line, "Test level: %.0f x %.0f board, %d %s. %s", level.totx, level.toty, level.gcnt,
                  level.countertype == 1 ? "seconds" : "moves", invalid.empty() ? "It can be played." : invalid.c_str());
    const Size design = getContentSize();
    const float unit = std::min(design.width, design.height);
    top = addText(line, unit * 0.035f, top);

    // The column count is tested first, so the first column is not read when the level has no
    // board.
    const int cols = int(level.lo.size()), rows = cols ? int(level.lo[0].size()) : 0;
    if (cols == 0 || rows == 0) return;
    // Cells from the top-left, row 0 at the top; preset balloons in their colour, other objects
    // grey, cells filled at random in two light shades, holes left out.
    const float bottom = unit * 0.12f;
    // The tighter of the two limits keeps cells square and the whole board visible. At 1280 x 720
    // with a 9 x 9 board and `top` at 500, the width allows 113.8 and the height (500 - 86.4) / 9,
    // about 46, so 46 is used.
    const float cell = std::min(design.width * 0.8f / float(cols), (top - bottom) / float(rows));
    // Squares are drawn 2 smaller than the cell, so a smaller cell would give a negative size.
    // This also ends the preview when the texts have left no height and the cell is negative.
    if (cell < 2) return;
    const float left = (design.width - cell * float(cols)) / 2;
    for (int x = 0; x < cols; ++x) {
        // Rows are counted from the first column; a shorter column stops at its own end and a
        // longer one is cut off.
        for (int y = 0; y < int(level.lo[size_t(x)].size()) && y < rows; ++y) {
            const int code = level.lo[size_t(x)][size_t(y)];
            // Has to come before the test for 20 and above, which would paint holes grey.
            if (code == 999) continue;
            const bool light = (x + y) % 2 == 0;
            // The shade alternates like a chessboard and stays for codes of 0 or below; 1 to 19
            // and 20 upwards replace it.
            Color4B c = light ? Color4B{210, 220, 235, 255} : Color4B{180, 195, 215, 255};
            if (code > 0 && code < 20) c = balloonColour(code);
            else if (code >= 20) c = Color4B{120, 120, 130, 255};
            RefPtr<LayerColor> square = LayerColor::create(c, cell - 2, cell - 2);
            // Heights grow upwards while rows count downwards, hence y + 1 for the cell's lower
            // edge. The offset of 1 centres the square in its cell: with a cell of 46, row 0 spans
            // from top - 45 to top - 1, leaving a gap of 2 between neighbours.
            square->setPosition(left + cell * float(x) + 1, top - cell * float(y + 1) + 1);
            addChild(square, 0);
        }
    }
}
