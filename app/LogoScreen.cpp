/*
 * Fills a given layer with three tagged children and arranges them around the centre of the
 * visible area. build creates them and ends in place, which finds them again by tag, so a later
 * turn of the window needs no stored pointers.
 */
#include "app/LogoScreen.h"

#include "app/GameApp.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {

constexpr float kLabelWidth = 300;
constexpr float kLabelHeight = 80;

// Types 0, 1 and 3 get the label at half scale, 50 below the centre; the others get full scale and
// 100.
bool smallLabel(int screenType) { return screenType == 0 || screenType == 1 || screenType == 3; }

}  // namespace

float LogoScreen::labelOffset(int screenType) { return smallLabel(screenType) ? 50 : 100; }
float LogoScreen::labelScale(int screenType) { return smallLabel(screenType) ? 0.5f : 1.0f; }

void LogoScreen::build(Layer& layer) {
    const GameApp* app = GameApp::getInstance();
    // Without an application the layer's own size is used, and the label is scaled as for type 0.
    const Size design = app ? app->designSize : layer.getContentSize();
    layer.addChild(LayerColor::create(Color4B{255, 255, 255, 255}, design.width, design.height), 0, kTagWhite);
    RefPtr<Sprite> logo = Sprite::create("logo.png");
    logo->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer.addChild(logo, 0, kTagLogo);
    RefPtr<Label> label =
        Label::createWithBMFont("fonts/fnt_black_40.fnt", "Loading...", TextHAlignment::CENTER, int(kLabelWidth));
    label->setVerticalAlignment(TextVAlignment::CENTER);
    label->setContentSize(Size(kLabelWidth, kLabelHeight));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setScale(labelScale(app ? app->screenType : 0));
    layer.addChild(label, kLabelZ, kTagLabel);
    place(layer);
}

void LogoScreen::place(Layer& layer) {
    const GameApp* app = GameApp::getInstance();
    Director* director = Director::getInstance();
    if (!app || !director) return;
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // The origin is added because the visible area need not start at 0, 0. With origin 0, 0 and a
    // visible size of 640 by 960 the centre is 320, 480, and the label stands at height 430 for
    // type 0 and 380 for type 2.
    const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    if (Node* white = layer.getChildByTag(kTagWhite)) {
        white->setContentSize(app->designSize);
        white->setPosition(origin);
    }
    if (Node* logo = layer.getChildByTag(kTagLogo)) logo->setPosition(centre);
    if (Node* label = layer.getChildByTag(kTagLabel)) {
        // The screen type may differ from the one build saw, so the scale is set again along with
        // the position.
        label->setScale(labelScale(app->screenType));
        label->setPosition(centre.x, centre.y - labelOffset(app->screenType));
    }
}
