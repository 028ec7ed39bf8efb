// The game header built with the generated art in both orientations of every size class: for
// every goal count and kind, and for the score level, each element (counter, stars, score, each
// goal, the target score, the run counter) keeps to its own part of the header picture, and every
// text fits on one line inside its box and its plate.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/GameScene.h"
#include "platform/scene/Label.h"
#include "platform/system/FileUtils.h"
#include "tests/sdl/ArtGameFixture.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/LogCapture.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// The goal kinds: the four targets and the ten balloon colours.
const std::vector<int> kGoalKinds = {101, 102, 103, 104, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// The header's parts, each the union of what it shows, in the header's space.
struct HeaderParts {
    Rect picture;
    std::map<std::string, Rect> elements;
    std::vector<std::string> unknown;  // children that belong to no element
};

class GameHeaderLayoutTest : public ArtGameFixture {
protected:
    void open(Size frame) {
        BoardPicture p;
        p.rows = {"12121212", "21212121", "12121212", "21212121", "12121212", "21212121", "12121212", "21212121"};
        p.genp = p.botp = {{1, 1}, {2, 1}};
        playWithArt(p, frame);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->header, nullptr);
    }

    // Rebuilds the header for these goals (none: the score level) with the widest texts each
    // label can come to show.
    void build(const std::vector<int>& goals, int countertype) {
        scene->playMode = 2;  // the run counter shows too
        scene->countertype = countertype;
        scene->leveltype = goals.empty() ? 3 : 2;
        scene->goalKinds = goals;
        scene->goalCounts.assign(goals.size(), 88);
        scene->goalProgress.assign(goals.size(), 88);
        scene->buildHeader();
        Node& h = *scene->header;
        const std::pair<int, const char*> widest[] = {
            {GameScene::kTagCounterLabel, countertype == 1 ? "88:88" : "888"},
            {GameScene::kTagScoreLabel, "888888"},
            {GameScene::kTagTargetPointLabel, "888888"},
            {GameScene::kTagIterationLabel, "888/888"},
        };
        for (const auto& [tag, text] : widest)
            if (auto* l = h.getChildByTag<Label>(tag)) l->setString(text);
        for (size_t i = 0; i < goals.size(); ++i)
            for (int tag : {GameScene::kTagGoalLabel, GameScene::kTagGoalMetLabel})
                if (auto* l = h.getChildByTag<Label>(tag + int(i))) l->setString("88/88");
    }

    // Sorts the header's children into the elements; labels count by their letters, pictures by
    // their boxes.
    HeaderParts parts() const {
        HeaderParts out;
        for (const RefPtr<Node>& child : scene->header->getChildren()) {
            const Node& n = *child;
            const auto* sprite = dynamic_cast<const Sprite*>(&n);
            const std::string frame = sprite ? sprite->getSpriteFrameName() : "";
            Rect box = n.getBoundingBox();
            if (const auto* label = dynamic_cast<const Label*>(&n))
                box = label->getNodeToParentTransform().apply(letters(*label));
            if (frame.rfind("game_top_header", 0) == 0) {
                out.picture = box;
                continue;
            }
            const std::string name = elementOf(n.getTag(), frame);
            if (name.empty()) {
                out.unknown.push_back("tag " + std::to_string(n.getTag()) + " " + frame);
                continue;
            }
            auto [at, fresh] = out.elements.try_emplace(name, box);
            if (!fresh) at->second = at->second.unionWithRect(box);
        }
        return out;
    }

    static std::string elementOf(int tag, const std::string& frame) {
        using G = GameScene;
        if (tag == G::kTagRing || tag == G::kTagCounterBack || tag == G::kTagCounterGloss || tag == G::kTagCounterLabel ||
            frame.rfind("top_count_bg2", 0) == 0)
            return "counter";
        if (tag == G::kTagIterationLabel) return "run counter";
        if (tag == G::kTagScoreCaption || tag == G::kTagPointBack || tag == G::kTagScoreLabel) return "score";
        if (frame == "gamestarh.png" || frame == "gamestarn.png") return "stars";
        if (tag == G::kTagTargetPointBack || tag == G::kTagTargetPointLabel) return "target score";
        for (int first : {G::kTagGoalIcon, G::kTagGoalLabel, G::kTagGoalBack, G::kTagGoalTick, G::kTagGoalMetLabel})
            if (tag >= first && tag < first + 4) return "goal " + std::to_string(tag - first);
        return "";
    }

    // Each label shows its text on one line, inside its box and, where it stands on one, inside
    // its plate.
    void expectTextsFit(size_t goals) const {
        using G = GameScene;
        std::vector<std::pair<int, int>> labels = {{G::kTagCounterLabel, G::kTagCounterBack},
                                                   {G::kTagScoreCaption, -1},
                                                   {G::kTagScoreLabel, G::kTagPointBack},
                                                   {G::kTagIterationLabel, -1}};
        if (goals == 0) labels.push_back({G::kTagTargetPointLabel, G::kTagTargetPointBack});
        for (int i = 0; i < int(goals); ++i) {
            labels.push_back({G::kTagGoalLabel + i, G::kTagGoalBack + i});
            labels.push_back({G::kTagGoalMetLabel + i, G::kTagGoalBack + i});
        }
        for (const auto& [tag, plateTag] : labels) {
            const auto* label = scene->header->getChildByTag<Label>(tag);
            ASSERT_NE(label, nullptr) << "label " << tag;
            SCOPED_TRACE("label " + std::to_string(tag) + " \"" + label->getString() + "\"");
            EXPECT_EQ(label->getStringNumLines(), 1);
            const Rect own = letters(*label);
            EXPECT_GT(own.size.width, 0) << "the font is there";
            const Size box = label->getContentSize();
            EXPECT_TRUE(inside(own, Rect(0, 0, box.width, box.height))) << show(own) << " in its box " << box.width
                                                                          << " x " << box.height;
            if (plateTag < 0) continue;
            const Rect shown = label->getNodeToParentTransform().apply(own);
            const Rect plate = scene->header->getChildByTag(plateTag)->getBoundingBox();
            EXPECT_TRUE(inside(shown, plate)) << show(shown) << " on its plate " << show(plate);
        }
    }

    // The header picture lies in the header's box and leaves the board's 8 × 8 window free.
    void expectPictureInPlace(const Rect& picture) const {
        const Size size = scene->header->getContentSize();
        EXPECT_TRUE(inside(picture, Rect(0, 0, size.width, size.height)))
            << show(picture) << " in the header's " << size.width << " x " << size.height;
        const Rect onScreen = worldBox(*scene->header, picture);
        const Vec2 first = scene->getBalloonPos(scene->gcminx, scene->gcminy);
        const Vec2 last = scene->getBalloonPos(scene->gcmaxx - 1, scene->gcmaxy - 1);
        const Rect cells = Rect(first, scene->cellSize).unionWithRect(Rect(last, scene->cellSize));
        const Rect window = worldBox(*scene->boardNode, cells);
        EXPECT_FALSE(overlaps(onScreen, window)) << "header " << show(onScreen) << ", board window " << show(window);
    }
    static Rect worldBox(const Node& n, const Rect& r) {
        const Vec2 a = n.convertToWorldSpace(r.origin), b = n.convertToWorldSpace(Vec2(r.getMaxX(), r.getMaxY()));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    LogCapture log;
};

TEST_F(GameHeaderLayoutTest, ElementsKeepApartInsideTheHeaderForEveryGoalCountAndKind) {
    for (Size frame : {Size(320, 240), Size(240, 320), Size(480, 320), Size(320, 480), Size(1280, 720), Size(720, 1280)}) {
        const std::string screen = std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
        SCOPED_TRACE(screen);
        open(frame);
        if (HasFatalFailure()) return;

        std::vector<std::vector<int>> goalLists = {{}, {}};  // the score level, with either counter
        for (size_t n = 1; n <= 4; ++n)
            for (size_t first = 0; first < kGoalKinds.size(); ++first) {
                std::vector<int> goals;
                for (size_t i = 0; i < n; ++i) goals.push_back(kGoalKinds[(first + i) % kGoalKinds.size()]);
                goalLists.push_back(goals);
            }
        for (size_t c = 0; c < goalLists.size(); ++c) {
            const std::vector<int>& goals = goalLists[c];
            const int countertype = int(c % 2);
            std::string what = goals.empty() ? "score level" : std::to_string(goals.size()) + " goals:";
            for (int k : goals) what += " " + std::to_string(k);
            SCOPED_TRACE(what + (countertype == 1 ? ", time" : ", moves"));
            build(goals, countertype);

            const HeaderParts p = parts();
            EXPECT_TRUE(p.unknown.empty()) << p.unknown.front();
            expectPictureInPlace(p.picture);
            EXPECT_EQ(p.elements.size(), 4 + (goals.empty() ? 1 : goals.size()));
            for (auto i = p.elements.begin(); i != p.elements.end(); ++i) {
                EXPECT_TRUE(inside(i->second, p.picture))
                    << i->first << " " << show(i->second) << " outside the header picture " << show(p.picture);
                for (auto j = std::next(i); j != p.elements.end(); ++j)
                    EXPECT_FALSE(overlaps(i->second, j->second))
                        << i->first << " " << show(i->second) << " overlaps " << j->first << " " << show(j->second);
            }
            expectTextsFit(goals.size());
            if (HasFailure()) return;  // one picture of the fault is enough
        }
        app.reset();
        harness.reset();
    }
}

}  // namespace
