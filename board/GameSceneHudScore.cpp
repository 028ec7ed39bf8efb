// GameScene: the score, its counting display, the score ring and the stars earned on the way.
#include <algorithm>

#include "board/GameScene.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Label.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/system/Director.h"

using namespace platform;

void GameScene::addPoint(int amount, double delay) {
    points += amount;
    if (delay <= 0) {
        refreshPointStart(points, shownPoints);
        return;
    }
    scheduleOnce([this] { refreshPointStart(points, shownPoints); }, t(delay));
}

void GameScene::refreshPointStart(int total, int shown) {
    // The ring and the digits are only seen; the count goes on, for the stars.
    if (header && maxpoint > 0 && nodesAreDrawn())
        if (auto* ring = header->getChildByTag<ProgressTimer>(kTagRing)) {
            ring->stopAllActions();
            const float to = 33 + 67 * float(std::min(points, maxpoint)) / float(maxpoint);
            ring->runAction(ProgressFromTo::create(t(0.6), ring->getPercentage(), to));
        }
    stopAllActionsByTag(kCountingTag);
    // Unseen, the count is only its result: the digits at the score, the stars it earns.
    if (!nodesAreDrawn()) {
        shownPoints = points;
        stars = std::max(stars, starsOf(points));
        return;
    }
    // A rise of fewer than 10 points would give a step of 0 and a count that never ends; it
    // counts in steps of 1 instead.
    refreshPointStartSel(std::max(1, (total - shown) / 10));
}

void GameScene::refreshPointStartSel(int step) {
    shownPoints = std::min(shownPoints + step, points);
    refreshPoint(shownPoints);
    if (stars < 3 && maxpoint > 0 &&
        double(shownPoints) >= double(maxpoint) * starPercents[size_t(stars)] / 100.0) {
        if (header) {
            RefPtr<Sprite> star = Sprite::createWithSpriteFrameName("gamestarn.png");
            star->setPosition(GameLayout::get().header.starPositions[size_t(stars)]);
            star->setScale(GameLayout::get().header.pictureScale);
            header->addChild(star, 30, kTagStar + stars);
        }
        ++stars;
    }
    if (shownPoints < points) scheduleOnce([this, step] { refreshPointStartSel(step); }, t(kCountingStepSeconds), kCountingTag);
}

int GameScene::starsOf(int score) const {
    int earned = 0;
    while (earned < 3 && maxpoint > 0 && double(score) >= double(maxpoint) * starPercents[size_t(earned)] / 100.0)
        ++earned;
    return earned;
}

void GameScene::refreshPoint(int value) {
    if (!nodesAreDrawn()) return;
    if (auto* label = header ? header->getChildByTag<Label>(kTagScoreLabel) : nullptr)
        label->setString(std::to_string(value));
}
