#include "ui/PopupLayouts.h"

#include <string>

using platform::Size;
using platform::Vec2;

PopupMotion largePopupMotion(const LayoutScreen& screen) {
    PopupMotion m;
    if (!screen.hasValues()) return m;
    const float s = screen.scale;
    const bool landscape = screen.type % 2 == 0;
    switch (screen.type) {
        case 0: m.scale = 0.68f; break;  // 320 × 240
        case 1: m.scale = 0.72f; break;  // 240 × 320
        case 2: m.scale = 0.9f; break;   // 480 × 320
        case 3: m.scale = 0.95f; break;  // 320 × 480
        default: m.scale = landscape ? 0.9f : 1.0f; break;
    }
    m.centreOffset = Vec2(0, -8 * s);
    m.bounce1 = Vec2(30 * s, 0);
    m.bounce2 = Vec2(15 * s, 0);
    m.bounce3 = Vec2(5 * s, 0);
    return m;
}

PopupMotion bannerMotion(const LayoutScreen& screen) {
    const float s = screen.scale;
    const int t = screen.type;
    PopupMotion m;
    if (t <= 1 || t == 6 || t == 7) m.scale = 0.65f;
    else if (t <= 3 || t >= 10) m.scale = 0.85f;
    else m.scale = 1.0f;
    // In landscape the board stands right of the middle; the banner leans towards it.
    const float x = t % 2 == 0 ? 11 * s : 0;
    m.centreOffset = Vec2(x, 0);
    m.bounce1 = Vec2(x, 30 * s);
    m.bounce2 = Vec2(x, 15 * s);
    m.bounce3 = Vec2(x, 5 * s);
    return m;
}

DEF_BMP_LABEL popupLabel(const char* font, float scale, Vec2 centre, Size box, float s) {
    DEF_BMP_LABEL l;
    l.fontFile = std::string("fonts/") + font + ".fnt";
    l.scale = scale * s;
    l.position = Vec2(centre.x * s, centre.y * s);
    l.alignment = 1;
    // The box is in the label's own units: the popup's units divided by the label's scale.
    l.size = Size(box.width / scale, box.height / scale);
    l.anchor = Vec2(0.5f, 0.5f);
    return l;
}

DEF_BUTTON popupButton(Vec2 centre, Size size, float s) {
    DEF_BUTTON b;
    b.size = Size(size.width * s, size.height * s);
    // A button stands by its lower-left corner, as every layer does.
    b.position = Vec2(centre.x * s - b.size.width / 2, centre.y * s - b.size.height / 2);
    b.scale = 1;
    return b;
}

DEF_BMP_LABEL buttonCaption(const char* font, Size size, float s) {
    return popupLabel(font, 0.9f, Vec2(size.width / 2, size.height * 0.6f), Size(size.width - 20, size.height), s);
}
