// GameScene: the best possible move, and the hint: blinking markers on its cells.
#include <algorithm>
#include <vector>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/scene/Sprite.h"

using namespace platform;

namespace {
constexpr int kFirstMarkerTag = 900;
// Later cells of a long move share the last tag, so one hint's markers always go together.
constexpr int kLastMarkerTag = 909;
}  // namespace

int GameScene::bestMoveIndex() const {
    if (moveList.empty()) return -1;
    size_t best = 0;
    for (size_t i = 1; i < moveList.size(); ++i)
        if (moveList[i].simPoint > moveList[best].simPoint) best = i;
    return moveList[best].simPoint > 0 ? int(best) : 0;
}

void GameScene::setSelectObjectBack() {
    if (moveList.empty() || !boardNode) return;
    const MoveObject& move = moveList[size_t(bestMoveIndex())];
    auto mark = [this](Vec2 cell, int tag) {
        RefPtr<Sprite> marker = Sprite::createWithSpriteFrameName("objectselect.png");
        marker->setPosition(getBalloonPosCenter(cell.x, cell.y));
        marker->setOpacity(0);
        // The blink keeps its pace at every speed.
        marker->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.8, 255), FadeTo::create(0.8, 0)})));
        boardNode->addChild(marker, 9, tag);
        hintMarkersShown = true;
    };
    mark(move.fromCell, kFirstMarkerTag);
    for (size_t i = 0; i < move.cells.size(); ++i)
        if (move.cells[i] != move.fromCell) mark(move.cells[i], std::min(kFirstMarkerTag + 1 + int(i), kLastMarkerTag));
    if (move.cells.size() < 2) mark(move.toCell, kFirstMarkerTag + 1);
}

void GameScene::removeSelectObjectBack() {
    stopActionByTag(kHintTag);
    if (!boardNode || !hintMarkersShown) return;
    hintMarkersShown = false;
    // One look through the board's children, then tag by tag in the order of the children.
    std::vector<RefPtr<Node>> markers;
    for (const RefPtr<Node>& child : boardNode->getChildren())
        if (child->getTag() >= kFirstMarkerTag && child->getTag() <= kLastMarkerTag) markers.push_back(child);
    std::stable_sort(markers.begin(), markers.end(),
                     [](const RefPtr<Node>& a, const RefPtr<Node>& b) { return a->getTag() < b->getTag(); });
    for (const RefPtr<Node>& marker : markers) {
        marker->stopAllActions();
        boardNode->removeChild(marker.get());
    }
}
