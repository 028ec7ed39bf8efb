#pragma once
// Layout records: every position, size, scale and label style of a scene or popup comes from a
// record that its producer (ScreenX::GET_DEFINATION) fills for the application's screen type t
// and scale factor s. Producers have values for t = 0 to 13 (even landscape, odd portrait);
// for any other type they return the record with every number 0 and every text empty.
#include <optional>
#include <string>

#include "platform/base/Geometry.h"

// The style of one bitmap-font label. A label is made with the font, its text, the alignment and
// the box width as maximum line width, then given the box, the anchor, the scale and the position.
struct DEF_BMP_LABEL {
    float scale = 0;
    platform::Vec2 position;
    int alignment = 0;  // 0 left, 1 centre, 2 right
    platform::Size size;
    platform::Vec2 anchor;
    std::string fontFile;
};

// One button: its place, its box (the size given to the button at creation) and its scale.
struct DEF_BUTTON {
    platform::Vec2 position;
    platform::Size size;
    float scale = 0;
};

// What every producer reads from the application.
struct LayoutScreen {
    int type = -1;     // the screen type t
    float scale = 0;   // the scale factor s
    // Whether producers have values for this type.
    bool hasValues() const { return type >= 0 && type <= 13; }
    bool operator==(const LayoutScreen&) const = default;
};

// The screen type and scale factor of the running application (no values without one).
LayoutScreen currentLayoutScreen();

// The one static copy of a record that all instances of a scene or popup class read. The class
// reloads it in its initialisation and in its window-size handler; a record depends on the screen
// alone, so a reload for the screen it was made for (a scene built again) keeps it.
template <class Record, Record (*Producer)()>
class LayoutCopy {
public:
    static const Record& get() { return copy().record; }
    static void reload() {
        Made& made = copy();
        const LayoutScreen screen = currentLayoutScreen();
        if (made.screen && *made.screen == screen) return;
        made.record = Producer();
        made.screen = screen;
    }

private:
    struct Made {
        Record record{};
        std::optional<LayoutScreen> screen;  // the screen `record` was made for
    };
    static Made& copy() {
        static Made made;
        return made;
    }
};
