// GameScene: point awards. Each award shows a rising label and adds comboLevel times its value to
// the score; one label per board position and wave.
#include <string>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/scene/Label.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {
// The point label's style. The game layout record has no point-label entry yet; until it does,
// the label is drawn with this one for every screen class.
struct PointLabelStyle {
    const char* fontFile = "fonts/fnt_sblue_40.fnt";
    Vec2 anchor{0.5f, 0.5f};
    float baseScale = 0.6f;
    float rise = 40;
};
constexpr PointLabelStyle kPointLabel;
constexpr int kPointLabelZ = 211;
}  // namespace

void GameScene::startPointAnim(Vec2 position, int value, int, double delay, bool unique) {
    if (!isLocationAdd(labelCells, position)) return;
    if (unique) labelCells.push_back(position);
    addPoint(comboLevel * value, delay);
    if (!boardNode || !nodesAreDrawn()) return;  // the label is only seen
    RefPtr<Label> label = Label::createWithBMFont(kPointLabel.fontFile, std::to_string(comboLevel * value),
                                                  TextHAlignment::CENTER);
    label->setAnchorPoint(kPointLabel.anchor);
    label->setPosition(position);
    label->setScale(0);
    const float b = kPointLabel.baseScale;
    Label* raw = label.get();
    label->runAction(Sequence::create(
        {DelayTime::create(t(delay)), ScaleTo::create(t(0.2), b + 0.1f), ScaleTo::create(t(0.1), b)}));
    label->runAction(Sequence::create({DelayTime::create(t(delay)), MoveBy::create(t(0.6), Vec2(0, kPointLabel.rise)),
                                       CallFunc::create([this, raw] { endPointAnim(raw); })}));
    boardNode->addChild(label, kPointLabelZ);
}

void GameScene::setSpecialPointAnim(Vec2 cell, int value, int colour, bool vertical, double delay, bool unique) {
    const Vec2 above(cell.x, cell.y - 1), below(cell.x, cell.y + 1), left(cell.x - 1, cell.y), right(cell.x + 1, cell.y);
    auto valid = [this](Vec2 c) { return c.x >= gcminx && c.x < gcmaxx && c.y >= gcminy && c.y < gcmaxy; };
    const Vec2 order[4] = {vertical ? above : left, vertical ? below : right, vertical ? left : above,
                           vertical ? right : below};
    int awarded = 0;
    for (Vec2 c : order) {
        if (awarded == 2) break;
        if (!valid(c)) continue;
        startPointAnim(getBalloonPosCenter(c.x, c.y), value, colour, delay, unique);
        ++awarded;
    }
}

void GameScene::endPointAnim(Node* label) {
    const float b = kPointLabel.baseScale;
    label->runAction(
        Sequence::create({ScaleTo::create(t(0.1), b + 0.1f), ScaleTo::create(t(0.2), 0.0f), RemoveSelf::create()}));
}

