#include "ui/ScreenLevel.h"

#include "ui/PopupLayouts.h"
#include "ui/ScreenLevelPages.h"

using platform::Size;
using platform::Vec2;

namespace {

// The screen classes the selector gives (0 to 5) and the further types that share their layout.
int baseType(int type) {
    static const int base[] = {0, 1, 2, 3, 4, 5, 0, 1, 4, 5, 2, 3, 2, 3};
    return base[type];
}

Size designOf(int base) {
    static const Size sizes[] = {{320, 240}, {240, 320}, {480, 320}, {320, 480}, {1280, 720}, {720, 1280}};
    return sizes[base];
}

// A label centred at `centre` in a box, both in the large classes' units before the factor s.
DEF_BMP_LABEL label(const char* font, float scale, Vec2 centre, Size box, float s) {
    return popupLabel(font, scale, centre, box, s);
}

void fillMap(LEVEL_DEF& d, Size design, float s) {
    const float pageH = kLevelPageHeight * s;
    d.tableScale = design.height / pageH;
    d.tableSize = Size(design.width / d.tableScale, pageH);
    d.tablePosition = Vec2(0, 0);
    d.extraCellWidth = 0;
    d.extraCellHeight = 0;
    d.pages = levelMapPages(s);
    // The map ends with the end picture that fills the empty last page.
    const float total = (kLevelMapFilledPages + 1) * kLevelPageWidth * s;
    d.minOffsetX = -(total - d.tableSize.width);

    d.levelButton.size = Size(96 * s, 96 * s);
    d.levelButton.position = Vec2(-48 * s, -48 * s);
    d.levelButton.scale = 1;
    // Captions sit on the button's face, in the picture's units.
    d.completedCaption = label("fnt_sblue_40", 1.0f, Vec2(48, 50), Size(90, 60), s);
    d.currentCaption = label("fnt_sred_40", 1.05f, Vec2(48, 50), Size(90, 60), s);
    d.lockedCaption = label("fnt_sgrey_40", 0.9f, Vec2(48, 50), Size(90, 60), s);
    d.ringOffset = Vec2(0, 0);
    d.gateOffset = Vec2(0, 62 * s);
    d.gateScale = 0.45f;
    d.pathDotStep = 34 * s;
    d.pathDotScale = 1;
    d.avatarOffset = Vec2(0, 104 * s);
    d.frameSize = 84 * s;
    d.frameOffset = d.avatarOffset - Vec2(d.frameSize / 2, d.frameSize / 2);
    // Stacked avatars peek out above and to the right; fanned out they stand in a row.
    d.avatarStackStep = Vec2(6 * s, 8 * s);
    d.avatarFanStep = Vec2(70 * s, -8 * s);
    // Stars stand in a little arc under the button.
    const Vec2 left(-34 * s, -48 * s), middle(0, -58 * s), right(34 * s, -48 * s);
    d.starOffsets = {{{middle, middle, middle}, {left, right, right}, {left, middle, right}}};
}

void fillStatusBar(LEVEL_DEF& d, Size design, float s, bool narrow) {
    // Lives and gold along the top left, each plate with its plus button at its right end.
    d.statusScale = narrow ? 0.75f : 1.0f;
    d.statusSize = Size(480 * s, 80 * s);
    d.statusPosition = Vec2(8 * s, design.height - d.statusSize.height * d.statusScale - 6 * s);
    d.lifePicture = Vec2(115 * s, 40 * s);
    d.goldPicture = Vec2(355 * s, 40 * s);
    d.lifePlus = popupButton(Vec2(222, 40), Size(60, 60), s);
    d.goldPlus = popupButton(Vec2(462, 40), Size(60, 60), s);
    d.lifeLabel = label("fnt_sred_40", 0.8f, Vec2(39, 42), Size(50, 44), s);
    d.timerLabel = label("fnt_sbrown_40", 0.85f, Vec2(130, 42), Size(120, 50), s);
    d.goldLabel = label("fnt_sbrown_40", 0.8f, Vec2(372, 42), Size(150, 50), s);

    // Messages in the top right corner.
    const float k = d.statusScale;
    d.messagesButton.size = Size(90 * s, 90 * s);
    d.messagesButton.scale = k;
    d.messagesButton.position =
        Vec2(design.width - 8 * s - 90 * s * (1 + k) / 2, design.height - 6 * s - 90 * s * (1 + k) / 2);
    d.messagesBadge = Vec2(74 * s, 74 * s);
    d.messagesCaption = label("fnt_sblue_40", 0.6f, Vec2(74, 75), Size(40, 30), s);
}

void fillMenu(LEVEL_DEF& d, bool landscape, float s) {
    // The menu button in the bottom left corner; the bar and the three buttons fold out of it,
    // upwards in portrait and to the right in landscape.
    d.menuButton = popupButton(Vec2(62, 62), Size(96, 96), s);
    d.menuBarFolded = Vec2(62 * s, 62 * s);
    d.menuBarOpen = d.menuBarFolded;  // it stays and grows
    d.menuBarScale = 1;
    d.menuItemSize = Size(96 * s, 96 * s);
    d.menuItemScale = 0.85f;
    for (int i = 0; i < 3; ++i) {
        const float along = 62 + 100 * float(i + 1);
        const Vec2 open = landscape ? Vec2(along, 62) : Vec2(62, along);
        d.menuItems[size_t(i)].folded = popupButton(Vec2(62, 62), Size(96, 96), s).position;
        d.menuItems[size_t(i)].open = popupButton(open, Size(96, 96), s).position;
    }
}

}  // namespace

LEVEL_DEF ScreenLevel::GET_DEFINATION() {
    LayoutScreen screen = currentLayoutScreen();
    LEVEL_DEF d;
    if (!screen.hasValues()) return d;
    const int base = baseType(screen.type);
    const Size design = designOf(base);
    const float s = screen.scale;
    fillMap(d, design, s);
    fillStatusBar(d, design, s, base == 1);
    fillMenu(d, base % 2 == 0, s);
    return d;
}
