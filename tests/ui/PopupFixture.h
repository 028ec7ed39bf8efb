#pragma once
// Popup tests: a started application showing a base-layer scene of its own that records what its
// popups ask of it, with the generated art of the screen class loaded as the splash scene loads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"
#include "ui/PopupExitGame.h"
#include "ui/PopupInfo.h"

namespace kelvara::test {

// Registers the single pictures and loads the five sheets of `prefix` ("480X320" or "1280X720").
inline void loadArt(const std::string& prefix) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Both classes name their frames alike: start from an empty cache.
    frames.removeSpriteFrames();
    std::vector<std::string> singles;
    for (int i = 1; i <= 7; ++i) singles.push_back("p" + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i) singles.push_back("pop_h" + std::to_string(i) + ".png");
    for (const std::string& name : singles)
        if (RefPtr<Texture> t = TextureCache::getInstance().addImage(name))
            frames.addSpriteFrame(SpriteFrame::createWithTexture(t), name);
    for (const char* sheet : {"_1", "_2", "_3", "_4", "_Map"}) {
        const std::string base = prefix + sheet;
        const std::string folder = prefix + (std::string(sheet) == "_Map" ? "_M/" : "_KT/");
        frames.addSpriteFramesWithFile(folder + base + ".plist", folder + base + ".png");
    }
}

// A scene of the base layer that notes the requests of its popups.
class RecordingScene : public BaseLayer {
public:
    void showLockLayer() override {
        calls.push_back("showLockLayer");
        BaseLayer::showLockLayer();
    }
    void closeLockLayer() override {
        calls.push_back("closeLockLayer");
        BaseLayer::closeLockLayer();
    }
    void eventshowEndConnectionPopup() override { calls.push_back("eventshowEndConnectionPopup"); }
    void eventcloseConnectionPopup() override { calls.push_back("eventcloseConnectionPopup"); }
    void facebookLogout(Node*) override { calls.push_back("facebookLogout"); }
    std::vector<std::string> calls;
};

class PopupFixture : public GameAppFixture {
protected:
    // Starts the application in a window of `frame` pixels and shows a recording scene with an
    // information popup and an exit popup, both hidden.
    void open(Size frame = {480, 320}) {
        app.reset();
        harness.reset();
        FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR});
        start(frame);
        if (HasFatalFailure()) return;
        loadArt(app->screenType >= 4 ? "1280X720" : "480X320");
        RefPtr<RecordingScene> layer = makeRef<RecordingScene>();
        ASSERT_TRUE(layer->init());
        host = layer.get();
        RefPtr<PopupInfo> i = PopupInfo::create();
        layer->addChild(i, HorizontalPopup::kPopupZ);
        i->createPopup(host);
        host->infoPopup = info = i.get();
        RefPtr<PopupExitGame> e = PopupExitGame::create();
        layer->addChild(e, HorizontalPopup::kPopupZ - 98);
        e->createPopup(host);
        exit = e.get();
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(layer, 0, 0);
        harness->show(scene);
        harness->advance(GameApp::kSceneFadeSeconds);
    }
    void SetUp() override {
        GameAppFixture::SetUp();
        previousPaths_ = FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        FileUtils::getInstance().setSearchPaths(previousPaths_);
    }
    // A design point inside `node`, given in its own coordinates.
    static Vec2 at(const Node* node, Vec2 local) { return node->convertToWorldSpace(local); }
    // The middle of a child of a popup (a button, a label), on the screen.
    static Vec2 middleOf(const Node* child) {
        const Size& s = child->getContentSize();
        return child->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }

    RecordingScene* host = nullptr;
    PopupInfo* info = nullptr;
    PopupExitGame* exit = nullptr;

private:
    std::vector<std::string> previousPaths_;
};

}  // namespace kelvara::test
