#pragma once
// Level map tests: a started application with the generated art of the window's class and the
// shipped level files, showing the level map. The other scenes are the fixture's probes.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "app/SceneRegistry.h"
#include "platform/system/FileUtils.h"
#include "tests/app/GameAppFixture.h"
#include "tests/ui/PopupFixture.h"
#include "ui/LevelScene.h"
#include "ui/PopupLevelPlay.h"
#include "ui/TOVButton.h"

namespace kelvara::test {

class LevelMapFixture : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        previousPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR, KELVARA_CONTENT_DIR});
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        FileUtils::getInstance().setSearchPaths(previousPaths_);
    }

    // Starts the application in a window of `frame` pixels (the store as the test filled it) with
    // the art of its class; the test may change the player before it shows the map.
    void startApp(Size frame = {480, 320}) {
        start(frame);
        if (HasFatalFailure()) return;
        loadArt(app->screenType >= 4 ? "1280X720" : "480X320");
    }
    // Shows the level map; `map` is its layer.
    void showMap() {
        LevelScene::registerScene();
        showScene(kLevelScene);
        map = harness->find<LevelScene>({0});
        ASSERT_NE(map, nullptr) << "the level map is up";
    }

    // The live button of `level` on the map, or nullptr when its page is not in view.
    TOVButton* levelButton(int level) const {
        Vec2 place;
        if (!map->levelPlace(level, place)) return nullptr;
        for (int i = 0; i < map->pageCount; ++i) {
            TableViewCell* cell = map->table()->cellAtIndex(i);
            if (!cell) continue;
            for (const RefPtr<Node>& child : cell->getChildren()) {
                auto* b = dynamic_cast<TOVButton*>(child.get());
                if (b && b->callback == buttonHandler(&LevelScene::PressLevel) && b->value == level) return b;
            }
        }
        return nullptr;
    }

    // The middle of a node on the screen.
    static Vec2 middleOf(const Node* n) {
        const Size& s = n->getContentSize();
        return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }

    void openMap(Size frame = {480, 320}) {
        startApp(frame);
        if (HasFatalFailure()) return;
        showMap();
    }

    PopupLevelPlay* levelPopup() const { return map ? map->levelPopup : nullptr; }

    LevelScene* map = nullptr;

private:
    std::vector<std::string> previousPaths_;
};

}  // namespace kelvara::test
