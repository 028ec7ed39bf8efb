// LevelScene: the avatars of the player and of friends on the level each has reached, stacked
// behind the first one and fanned out by a tap on its frame.
#include <algorithm>

#include "app/GameApp.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Sprite.h"
#include "ui/LevelAvatar.h"
#include "ui/LevelScene.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

// Avatars share one z range within the page: the first avatar and its frame sit at 510 and 511,
// while stacked pairs get 506 - 2p and 507 - 2p. So p = 1 uses 504 and 505, p = 2 uses 502 and
// 503, and each pair covers the one after it.
constexpr int kFirstAvatarZ = 510;
constexpr int kFirstFrameZ = 511;
constexpr double kFanSeconds = 0.3;

// p starts at 1 because the first avatar carries no tag. Level 3 with p = 2 gives the base plus
// 76; from p = 26 on, the numbers would run into those of the next level.
int stackedAvatarTag(int level, int p) { return LevelScene::kTagStackedAvatar + 25 * level + (p - 1); }
int stackedFrameTag(int level, int p) { return LevelScene::kTagStackedFrame + 25 * level + (p - 1); }

}  // namespace

void LevelScene::addAvatars(int level, Vec2 at, Node* cell) {
    const LEVEL_DEF& def = LevelLayout::get();
    std::vector<Vec2>& bases = avatarStackBase[level];
    // The page may be built again, and leftover entries would make the stack look longer than it
    // is.
    bases.clear();
    int p = 0;
    for (const GameFriendsDM& player : mapFriends) {
        if (player.level != level) continue;
        // p counts the avatars already placed, so the first one and up to kMaxStacked behind it
        // get through.
        if (p > kMaxStacked) break;
        RefPtr<Sprite> avatar = levelAvatarPicture(player.fuid);
        if (p == 0) {
            avatar->setPosition(at + def.avatarOffset);
            cell->addChild(avatar, kFirstAvatarZ);
            RefPtr<TOVButton> frame = TOVButton::create();
            frame->initWithFileName("btn_level_avatar.png", nullptr, Size(def.frameSize, def.frameSize),
                                    buttonHandler(&LevelScene::PressOpenAvatar), this, false, DEF_BMP_LABEL(), nullptr,
                                    false);
            frame->isAnimated = false;
            // PressOpenAvatar reads the level from here and takes the button's parent as the page,
            // so the frame has to be a direct child of the cell.
            frame->value = level;
            frame->setPosition(at + def.frameOffset);
            cell->addChild(frame, kFirstFrameZ);
        } else {
            const Vec2 place = at + def.avatarOffset + def.avatarStackStep * float(p);
            avatar->setPosition(place);
            cell->addChild(avatar, 2 * (253 - p), stackedAvatarTag(level, p));
            RefPtr<Sprite> frame = Sprite::createWithSpriteFrameName("btn_level_avatar.png");
            frame->setPosition(place);
            cell->addChild(frame, 507 - 2 * p, stackedFrameTag(level, p));
            bases.push_back(at);
        }
        ++p;
    }
    // A rebuilt page shows its stacks as they were left.
    if (avatarsFanned[level]) {
        avatarsFanned[level] = false;
        // The fan offset is added to the stacked places just set, at once and without animation,
        // giving the same places that PressOpenAvatar moves to.
        for (int j = 0; j < int(bases.size()); ++j)
            for (int tag : {stackedAvatarTag(level, j + 1), stackedFrameTag(level, j + 1)})
                if (Node* n = cell->getChildByTag(tag))
                    n->setPosition(n->getPosition() + def.avatarFanStep * float(j + 1));
        avatarsFanned[level] = true;
    }
}

// Flips the fanned state of one level and moves its stack there. Targets are computed from the
// stored base rather than from current positions, so a tap during a move cannot make the places
// drift.
void LevelScene::PressOpenAvatar(Node* sender) {
    auto* button = dynamic_cast<TOVButton*>(sender);
    Node* page = button ? button->getParent() : nullptr;
    if (!page) return;
    const int level = button->value;
    const LEVEL_DEF& def = LevelLayout::get();
    const bool fan = !avatarsFanned[level];
    avatarsFanned[level] = fan;
    const std::vector<Vec2>& bases = avatarStackBase[level];
    for (int j = 0; j < int(bases.size()); ++j) {
        Vec2 place = bases[size_t(j)] + def.avatarOffset + def.avatarStackStep * float(j + 1);
        if (fan) place = place + def.avatarFanStep * float(j + 1);
        for (int tag : {stackedAvatarTag(level, j + 1), stackedFrameTag(level, j + 1)}) {
            Node* n = page->getChildByTag(tag);
            if (!n) continue;
            n->stopAllActions();
            n->runAction(MoveTo::create(kFanSeconds, place));
        }
    }
}
