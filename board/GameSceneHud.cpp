// GameScene: the header (counter, score ring, score, stars, goals, the balancing run's counter)
// and the slide of the header and footer off the screen.
#include <algorithm>
#include <cstdio>

#include "app/GameApp.h"
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/scene/Label.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {

// Builds the header layer from the layout and keeps its counters in step with the game.
// buildHeader replaces the whole layer and has buildGoalDisplay fill in the goals, whose counts
// refreshTargetCounter then writes. Later updates find their nodes by tag and skip what is not
// there, which matters because a header that is not drawn has no pictures or labels.
// CloseHeaderFooter and OpenHeaderFooter slide header and footer together and record the state in
// headerFooterAway, from which a rebuild takes its place.
bool landscape() {
    const GameApp* app = GameApp::getInstance();
    return app && app->isLandscape;
}

RefPtr<Sprite> headerPicture(const std::string& frame, Vec2 at, float scale) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// Alignment 1 is centre, 2 is right and any other value falls back to left. The width is cut to a
// whole number for the text layout, while the content size keeps the style's exact size.
RefPtr<Label> styledLabel(const DEF_BMP_LABEL& style, const std::string& text, Vec2 at) {
    const TextHAlignment align = style.alignment == 1   ? TextHAlignment::CENTER
                                 : style.alignment == 2 ? TextHAlignment::RIGHT
                                                        : TextHAlignment::LEFT;
    RefPtr<Label> l = Label::createWithBMFont(style.fontFile, text, align, int(style.size.width));
    l->setContentSize(style.size);
    l->setAnchorPoint(style.anchor);
    l->setScale(style.scale);
    l->setPosition(at);
    return l;
}

std::string number(int v) { return std::to_string(v); }

// Seconds, shared by the header and the footer in both directions so that they start and arrive
// together.
constexpr double kHudMove = 0.3;


}  // namespace

// Can run again during a game: screenSizeChanged calls it once GameLayout is reloaded, since every
// place and scale here is read from the current layout.
void GameScene::buildHeader() {
    const GAME_HEADER_DEF& h = GameLayout::get().header;
    const bool wide = landscape();
    if (header) header->removeFromParent();
    RefPtr<Layer> layer = Layer::create();
    layer->setContentSize(h.size);
    // A header rebuilt while it is slid away has to start at its away place, or it would reappear
    // on the screen beside the gold and life bar.
    layer->setPosition(headerFooterAway ? h.position + headerAway() : h.position);
    header = layer.get();
    addChild(layer, 30, kTagHeader);
    // The stars `points` has earned (0 on a new attempt; a rebuilt header keeps them).
    stars = std::max(stars, starsOf(points));
    // Unseen, the header is its place alone: its pictures, counts and goals are only seen.
    if (!nodesAreDrawn()) return;

    const float u = h.pictureScale;
    // The z orders stack the parts: this picture at 20, the ring at 22 with its cover at 23, the
    // counter's back at 24, its gloss at 26 and the digits at 27, so that the gloss never hides
    // the number.
    layer->addChild(headerPicture(wide ? "game_top_header_lanscape.png" : "game_top_header.png", h.picturePosition, u), 20);
    RefPtr<ProgressTimer> ring =
        ProgressTimer::create(Sprite::createWithSpriteFrameName(wide ? "top_count_bg3_lanscape.png" : "top_count_bg3.png"));
    ring->setType(ProgressTimerType::RADIAL);
    ring->setReverseDirection(true);
    ring->setMidpoint(Vec2(0.5f, 0.5f));
    ring->setPosition(h.ringPosition);
    ring->setScale(h.counterScale);
    layer->addChild(ring, 22, kTagRing);
    const float c = h.counterScale;
    layer->addChild(headerPicture(wide ? "top_count_bg2_lanscape.png" : "top_count_bg2.png", h.ringPosition, c), 23);
    layer->addChild(headerPicture(wide ? "top_count_bg1_landscape.png" : "top_count_bg1.png", h.counterPosition, c), 24,
                    kTagCounterBack);
    layer->addChild(headerPicture(wide ? "top_count_bg_landscape.png" : "top_count_bg.png", h.counterPosition, c), 26,
                    kTagCounterGloss);
    layer->addChild(headerPicture("header_point_bgl.png", h.pointBgPosition, u), 28, kTagPointBack);

    RefPtr<Label> iterations = styledLabel(h.iterationLabel, iterationText(), h.iterationLabel.position);
    // The label is made in every mode but shown only in mode 2, the balancing run.
    iterations->setVisible(playMode == 2);
    layer->addChild(iterations, 26, kTagIterationLabel);
    layer->addChild(styledLabel(h.scoreCaption, "Score:", h.scoreCaption.position), 29, kTagScoreCaption);
    layer->addChild(styledLabel(h.scoreLabel, number(points), h.scoreLabel.position), 29, kTagScoreLabel);
    // Counter type 1 counts time and takes the time style; the other types show a plain number in
    // the moves style. gameCounterText makes the same choice for the text.
    const DEF_BMP_LABEL& counterStyle = countertype == 1 ? h.timeLabel : h.movesLabel;
    layer->addChild(styledLabel(counterStyle, gameCounterText(gameCounter), counterStyle.position), 27,
                    kTagCounterLabel);

    // Each place gets the empty star, and an earned one is laid over it at the same z, so the
    // earned star must be added second. refreshPointStartSel uses the same z and tags for the
    // stars that come later.
    for (int i = 0; i < 3; ++i) {
        layer->addChild(headerPicture("gamestarh.png", h.starPositions[size_t(i)], u), 30);
        if (stars > i) layer->addChild(headerPicture("gamestarn.png", h.starPositions[size_t(i)], u), 30, kTagStar + i);
    }
    // The ring runs from 33 to 100 percent. With maxpoint 3000 and 1500 points, 67 * 1500 / 3000
    // gives 33.5 and the ring stands at 66.5. Points above maxpoint are capped, and a maxpoint of
    // 0 leaves it at 33 without dividing. refreshPointStart computes its target the same way.
    const float filled = maxpoint > 0 ? 67.0f * float(std::min(points, maxpoint)) / float(maxpoint) : 0;
    ring->setPercentage(33 + filled);
    buildGoalDisplay();
}

// Places goal `i` in a row that starts half its length before `centre`. With three goals and a
// step of 40 the offsets are -60, -20 and 20. The count is a float so that half of an odd number
// keeps its fraction.
Vec2 GameScene::goalElementPosition(Vec2 centre, int i) const {
    const Vec2 step = GameLayout::get().header.goalStep;
    const float n = float(goalKinds.size());
    return centre - step * (n / 2) + step * float(i);
}

void GameScene::buildGoalDisplay() {
    if (!header) return;
    // Clears what an earlier call left, so the display can be rebuilt on the same header. Whatever
    // tag lies from the first icon to the fourth met label is removed, so a header part that must
    // stay needs a tag outside this range.
    for (int tag = kTagGoalIcon; tag < kTagGoalMetLabel + 4; ++tag) header->removeChildByTag(tag);
    header->removeChildByTag(kTagTargetPointBack);
    header->removeChildByTag(kTagTargetPointLabel);
    const GAME_HEADER_DEF& h = GameLayout::get().header;
    // Level type 3 is won by score: it shows the target points in place of the goal row, so no
    // goal nodes exist and no counts are written.
    if (leveltype == 3) {
        header->addChild(headerPicture(landscape() ? "header_target_point_bgs.png" : "header_target_point_bgl.png",
                                       h.targetPointPosition, h.pictureScale),
                         25, kTagTargetPointBack);
        header->addChild(styledLabel(h.targetPointLabel, number(targetpoint), h.targetPointLabel.position), 26,
                         kTagTargetPointLabel);
        return;
    }
    char frame[32];
    for (int i = 0; i < int(goalKinds.size()); ++i) {
        const int kind = goalKinds[size_t(i)];
        header->addChild(headerPicture("targetbg.png", goalElementPosition(h.goalBgCentre, i), h.goalScale), 25,
                         kTagGoalBack + i);
        // Kinds above 100 use the other picture family with 100 taken off: 103 gives "tr3_2.png",
        // while 4 gives "o4_1.png".
        if (kind > 100)
            std::snprintf(frame, sizeof frame, "tr%d_2.png", kind - 100);
        else
            std::snprintf(frame, sizeof frame, "o%d_1.png", kind);
        header->addChild(headerPicture(frame, goalElementPosition(h.goalIconCentre, i), h.goalIconScale), 26,
                         kTagGoalIcon + i);
        const Vec2 labelAt = goalElementPosition(h.goalLabelCentre, i);
        // The open and the met label share one place and start empty; refreshTargetCounter writes
        // both and shows just one of them.
        header->addChild(styledLabel(h.goalLabel, "", labelAt), 27, kTagGoalLabel + i);
        header->addChild(styledLabel(h.goalMetLabel, "", labelAt), 27, kTagGoalMetLabel + i);
        header->addChild(headerPicture("tick2.png", goalElementPosition(h.goalTickCentre, i), h.goalScale), 28,
                         kTagGoalTick + i);
    }
    refreshTargetCounter();
}

// Writes progress against count for each goal, such as "7/10", and swaps to the met label and the
// tick once progress reaches the count. The three goal lists share one index, so progress and
// counts need an entry for each kind.
void GameScene::refreshTargetCounter() {
    if (!header || !nodesAreDrawn()) return;  // the goals' counts are only seen; the goals keep their own
    for (int i = 0; i < int(goalKinds.size()); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", goalProgress[size_t(i)], goalCounts[size_t(i)]);
        const bool met = goalProgress[size_t(i)] >= goalCounts[size_t(i)];
        if (auto* open = header->getChildByTag<Label>(kTagGoalLabel + i)) {
            open->setString(text);
            open->setVisible(!met);
        }
        if (auto* done = header->getChildByTag<Label>(kTagGoalMetLabel + i)) {
            done->setString(text);
            done->setVisible(met);
        }
        if (Node* tick = header->getChildByTag(kTagGoalTick + i)) tick->setVisible(met);
    }
}

// With 20 runs the text goes from "1/20" to "20/20"; the cap keeps a counter that has moved past
// the last run from showing 21.
std::string GameScene::iterationText() const {
    // The run being played: the first until one has been recorded, the last once all have.
    const int run = balanceStatistics ? std::min(balanceStatistics->runCounter(), weights.iterationcount) : 1;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", run, weights.iterationcount);
    return text;
}

// Time is shown as minutes and seconds with at least two digits each: 125 gives "02:05". Minutes
// are not wrapped into hours, so 6000 gives "100:00".
std::string GameScene::gameCounterText(int value) const {
    if (countertype != 1) return number(value);
    auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + number(v); };
    return twoDigits(value / 60) + ":" + twoDigits(value % 60);
}

void GameScene::refreshGameCounter(int value) {
    if (!header || !nodesAreDrawn()) return;  // the counter and its squash are only seen
    if (auto* label = header->getChildByTag<Label>(kTagCounterLabel)) label->setString(gameCounterText(value));
    for (int tag : {kTagCounterBack, kTagCounterGloss})
        if (Node* back = header->getChildByTag(tag)) {
            const float c = GameLayout::get().header.counterScale;
            // The squash goes a little wide and flat, then back to the even scale. Both targets
            // are absolute, so squashes that overlap still settle at the layout's scale.
            back->runAction(Sequence::create({ScaleTo::create(t(0.1), c * 1.05f, c * 0.95f), ScaleTo::create(t(0.1), c)}));
        }
}

// The offset is one full header size: to the left in landscape, upwards in portrait. footerAway
// mirrors it to the right and downwards.
Vec2 GameScene::headerAway() const {
    const Size size = GameLayout::get().header.size;
    return landscape() ? Vec2(-size.width, 0) : Vec2(0, size.height);
}

Vec2 GameScene::footerAway() const {
    const Size size = GameLayout::get().footer.size;
    return landscape() ? Vec2(size.width, 0) : Vec2(0, -size.height);
}

// The header and footer leave by the screen's edges beside them; the gold and life bar comes in.
void GameScene::CloseHeaderFooter() {
    // Set before the slides start, so a header or footer placed anew in the middle of one goes
    // straight to its end.
    headerFooterAway = true;
    const GAME_DEF& layout = GameLayout::get();
    if (header) header->runAction(MoveTo::create(t(kHudMove), layout.header.position + headerAway()));
    if (footer) footer->runAction(MoveTo::create(t(kHudMove), layout.footer.position + footerAway()));
    OpenLifeGold();
}

// Undoes CloseHeaderFooter. The targets are the layout's own places rather than offsets from where
// the nodes stand, so a slide cut short still ends right.
void GameScene::OpenHeaderFooter() {
    headerFooterAway = false;
    const GAME_DEF& layout = GameLayout::get();
    if (header) header->runAction(MoveTo::create(t(kHudMove), layout.header.position));
    if (footer) footer->runAction(MoveTo::create(t(kHudMove), layout.footer.position));
    CloseLifeGold();
}
