// The game's head-up display: header and footer panels, the score ring and counter discs, stars, goal
// slots and ticks, the menu buttons, the power-up buttons with their badges, the life and gold bar.
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Shared by the header, the footer and the menu's backing panel so that they match; the border
// colour also serves the score ring's frame and the tick box.
const Rgb kPanelTop{0.45, 0.72, 1}, kPanelBottom{0.22, 0.45, 0.86}, kPanelBorder{0.12, 0.25, 0.55};
const Rgb kOrange{1, 0.6, 0.15}, kGreen{0.35, 0.8, 0.3}, kRed{0.92, 0.25, 0.25}, kPurple{0.6, 0.35, 0.9},
    kBlue{0.25, 0.55, 0.95}, kGrey{0.6, 0.62, 0.66};

// The pattern is used as a printf format and needs exactly one int conversion; "pow%d.png" with 5
// gives "pow5.png". Output beyond 63 characters is truncated.
std::string fmt(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

// Puts every picture registered through it on Sheet3 and only stores the callback, so captures
// must outlive the registering function.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw) {
    out.push_back({std::move(name), w, h, Bin::Sheet3, std::move(draw)});
}

void headerPanel(cairo_t* cr, double w, double h) {
    panel(cr, 0, 0, w, h, 26, kPanelTop, kPanelBottom, kPanelBorder, 5);
    // A row of small balloons along the top edge keeps the panel in the game's look.
    for (int i = 0; i < 8; ++i) {
        // Centres balloon i in its eighth of the width. At 720 they sit at 45, 135 and so on up to
        // 675; at 300 they are still 37.5 apart, well clear of their diameter of 10.
        double x = w * (i + 0.5) / 8, y = 14;
        cairo_arc(cr, x, y, 5, 0, 2 * kPi);
        setColor(cr, balloonColour(1 + i), 0.8);
        cairo_fill(cr);
    }
}

void scoreRing(cairo_t* cr) {
    // Radial progress picture: the part the display reveals.
    double c = 75;
    // Both circles run in the same direction, so the default winding rule would fill the hole as
    // well; even-odd leaves just the band between radius 58 and 73.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, c, c, 73, 0, 2 * kPi);
    // Keeps cairo_arc from drawing a line from the outer circle to the start of the inner one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 58, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 150, 150);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.85, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.5, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.25, 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Matches scoreRing's geometry: white circles at 74 and 57 sit just outside and inside its band of
// 58 to 73, and the faint stroke at 65.5 runs along the band's middle. Change the radii of both
// functions together.
void ringFrame(cairo_t* cr) {
    double c = 75;
    for (double r : {74.0, 57.0}) {
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    cairo_arc(cr, c, c, 65.5, 0, 2 * kPi);
    setColor(cr, kPanelBorder, 0.25);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void counterDisc(cairo_t* cr) {
    cairo_arc(cr, 58, 58, 55, 0, 2 * kPi);
    fillGlossy(cr, {0.2, 0.5, 0.95}, 40, 35, 80, 3);
}

// The angles go over the top of the disc, because y grows downwards in cairo and 1.5 * pi
// therefore points up. It uses the same centre as counterDisc and a radius 3 smaller, so the two
// pictures line up when stacked.
void counterGloss(cairo_t* cr) {
    cairo_arc(cr, 58, 58, 52, kPi * 1.1, kPi * 1.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Both states use the same outline, so an earned star can take the place of an empty one without
// shifting. The measures are fractions of size, which lets the goal plates reuse it at 56.
void star(cairo_t* cr, double size, bool earned) {
    double c = size / 2;
    pathStar(cr, c, c + size * 0.04, size * 0.47, size * 0.21, 5);
    if (earned) {
        fillGlossy(cr, {1, 0.8, 0.1}, c - size * 0.12, c - size * 0.15, size * 0.55, size * 0.05);
        highlight(cr, c - size * 0.1, c - size * 0.12, size * 0.1, size * 0.05, -0.5, 0.8);
    } else {
        cairo_set_source_rgba(cr, 0.1, 0.18, 0.4, 0.45);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, size * 0.05);
        cairo_stroke(cr);
    }
}

void plate(cairo_t* cr, double w, double h) {
    // The corner radius is half the inner height of h - 4, which makes the ends full half circles.
    // The inset of 2 leaves room for the 1.5 by which the outline's stroke reaches outwards.
    pathRoundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    cairo_set_source_rgba(cr, 0.05, 0.15, 0.4, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void iconPin(cairo_t* cr, double cx, double cy, double s) {
    // The needle comes first so that the head covers its upper end: the needle starts at cy, while
    // the head reaches down to cy + 0.15 * s.
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_line_to(cr, cx, cy);
    cairo_set_line_width(cr, s * 0.08);
    setColor(cr, {0.6, 0.62, 0.66});
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.25, 0, 2 * kPi);
    fillGlossy(cr, {0.95, 0.2, 0.3}, cx - s * 0.08, cy - s * 0.2, s * 0.35, s * 0.04);
}

void iconGlove(cairo_t* cr, double cx, double cy, double s) {
    pathRoundRect(cr, cx - s * 0.32, cy - s * 0.35, s * 0.6, s * 0.55, s * 0.25);
    fillGlossy(cr, {0.95, 0.25, 0.2}, cx - s * 0.15, cy - s * 0.25, s * 0.6, s * 0.04);
    cairo_arc(cr, cx - s * 0.3, cy - s * 0.02, s * 0.14, 0, 2 * kPi);
    fillGlossy(cr, {0.95, 0.25, 0.2}, cx - s * 0.34, cy - s * 0.08, s * 0.2, s * 0.04);
    // Drawn last so that the cuff overlaps the lower edge of the hand, which ends at cy + 0.2 * s
    // while the cuff begins at cy + 0.18 * s.
    pathRoundRect(cr, cx - s * 0.25, cy + s * 0.18, s * 0.46, s * 0.2, s * 0.05);
    fillGlossy(cr, {1, 1, 1}, cx, cy + s * 0.2, s * 0.4, s * 0.03);
}

// The icon of power-up n (1 to 7) centred on (cx, cy).
void powerUpIcon(cairo_t* cr, int n, double cx, double cy, double s) {
    // Number 7 has no case of its own: it is drawn by the default branch, as is any number outside
    // 1 to 6. A new power-up needs its own case or it will show the helium icon.
    switch (n) {
    case 1: iconPin(cr, cx, cy, s); break;
    case 2: iconGlove(cr, cx, cy, s); break;
    case 3: iconRocket(cr, cx, cy, s * 0.8, s * 0.4, balloonColour(1), kPi / 2); break;
    case 4: iconRocket(cr, cx, cy, s * 0.8, s * 0.4, balloonColour(4), 0); break;
    case 5:
        pathStar(cr, cx, cy, s * 0.4, s * 0.18, 5);
        fillGlossy(cr, {1, 0.45, 0.8}, cx - s * 0.1, cy - s * 0.1, s * 0.5, s * 0.04);
        break;
    case 6: iconKey(cr, cx, cy, s * 0.8, 0.5); break;
    default:
        cairo_arc(cr, cx, cy, s * 0.3, 0, 2 * kPi);
        fillGlossy(cr, {0.6, 0.85, 1}, cx - s * 0.1, cy - s * 0.12, s * 0.45, s * 0.04);
        outlinedText(cr, "He", cx, cy, s * 0.26, {1, 1, 1}, {0.15, 0.4, 0.7}, s * 0.05);
        break;
    }
}

// Draws the face first, then calls icon at once with the centre and a side of 0.7 * size. As the
// callback is not kept, it may safely capture the cr of the current drawing.
void powerUpButton(cairo_t* cr, double size, const std::function<void(double, double, double)>& icon, Rgb face) {
    roundButton(cr, size / 2, size / 2, size * 0.46, face, false);
    icon(size / 2, size / 2, size * 0.7);
}

void menuIcon(cairo_t* cr, const char* kind, double c, double s) {
    // Turned into a string so that == compares the text and not the pointers; kind must not be
    // null. A kind that matches no branch draws nothing. The single value c serves as both x and
    // y, so the icon has to sit on the picture's diagonal.
    std::string k(kind);
    if (k == "menu") {
        // A gear.
        pathStar(cr, c, c, s * 0.38, s * 0.29, 8);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, c, c, s * 0.13, 0, 2 * kPi);
        // The hub is painted in the face colour of btn_menu.png so that it looks like a hole. If
        // that button's face changes, this has to follow.
        setColor(cr, kOrange);
        cairo_fill(cr);
    } else if (k == "open") {
        iconCross(cr, c, c, s * 0.7, {1, 1, 1});
    } else if (k == "effect" || k == "effectp") {
        // A speaker.
        cairo_move_to(cr, c - s * 0.32, c - s * 0.12);
        cairo_line_to(cr, c - s * 0.16, c - s * 0.12);
        cairo_line_to(cr, c + s * 0.04, c - s * 0.3);
        cairo_line_to(cr, c + s * 0.04, c + s * 0.3);
        cairo_line_to(cr, c - s * 0.16, c + s * 0.12);
        cairo_line_to(cr, c - s * 0.32, c + s * 0.12);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        // The waves open to the right, 0.8 radians either side of the horizontal, and reuse the
        // white source set for the speaker body.
        for (double r : {0.16, 0.3}) {
            cairo_arc(cr, c + s * 0.04, c, s * r, -0.8, 0.8);
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
        }
    } else if (k == "sound" || k == "soundp") {
        // A double music note.
        cairo_set_line_width(cr, s * 0.07);
        setColor(cr, {1, 1, 1});
        cairo_move_to(cr, c - s * 0.14, c + s * 0.22);
        cairo_line_to(cr, c - s * 0.14, c - s * 0.28);
        cairo_line_to(cr, c + s * 0.26, c - s * 0.36);
        cairo_line_to(cr, c + s * 0.26, c + s * 0.14);
        cairo_stroke(cr);
        for (double x : {-0.22, 0.18}) {
            cairo_save(cr);
            // Each head sits to the left of its stem and just overlaps it: the left one is centred
            // at -0.22 with radius 0.1, so it reaches past the stem at -0.14. The right head is
            // higher because its stem ends higher.
            cairo_translate(cr, c + s * x, c + s * (x < 0 ? 0.24 : 0.16));
            cairo_scale(cr, 1, 0.75);
            cairo_arc(cr, 0, 0, s * 0.1, 0, 2 * kPi);
            // Restoring before the fill does not undo the squash, since cairo transforms path
            // points as they are added.
            cairo_restore(cr);
            cairo_fill(cr);
        }
    } else if (k == "exit") {
        pathRoundRect(cr, c - s * 0.3, c - s * 0.34, s * 0.36, s * 0.68, s * 0.05);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        cairo_move_to(cr, c - s * 0.06, c);
        cairo_line_to(cr, c + s * 0.34, c);
        cairo_stroke(cr);
        cairo_move_to(cr, c + s * 0.2, c - s * 0.13);
        cairo_line_to(cr, c + s * 0.36, c);
        cairo_line_to(cr, c + s * 0.2, c + s * 0.13);
        cairo_stroke(cr);
    }
    // A separate test after the chain, so the slash lies on top of the finished icon. The red
    // stroke over the wider white one leaves a rim of 0.035 * s on each side, or 2.8 at s = 80.
    if (k == "effectp" || k == "soundp") {
        // Switched off: a red slash.
        cairo_move_to(cr, c - s * 0.36, c + s * 0.36);
        cairo_line_to(cr, c + s * 0.36, c - s * 0.36);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke_preserve(cr);
        setColor(cr, kRed);
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke(cr);
    }
}

// The icon's centre depends on the height alone, which keeps it in the plate's rounded left end
// however wide the plate is; at h = 64 it is at (34, 32). The rest of the plate stays empty.
void countPlate(cairo_t* cr, double w, double h, bool heart) {
    plate(cr, w, h);
    if (heart)
        iconHeart(cr, h / 2 + 2, h / 2, h * 0.78, kRed);
    else
        iconCoin(cr, h / 2 + 2, h / 2, h * 0.36);
}

}  // namespace

// Registers the display's pictures without drawing them. Related pictures share a helper and
// differ by size, colour or flag, so a change to a helper such as plate or star shows up in
// several entries.
void addHudArt(Catalogue& out) {
    add(out, "game_top_header.png", 720, 180, [](cairo_t* cr) { headerPanel(cr, 720, 180); });
    add(out, "game_top_header_lanscape.png", 300, 720, [](cairo_t* cr) { headerPanel(cr, 300, 720); });
    // The two names, here and in the next three loops, get the same size and the same drawing
    // function, so the pairs stay identical.
    for (const char* n : {"top_count_bg3.png", "top_count_bg3_lanscape.png"}) add(out, n, 150, 150, scoreRing);
    for (const char* n : {"top_count_bg2.png", "top_count_bg2_lanscape.png"}) add(out, n, 150, 150, ringFrame);
    for (const char* n : {"top_count_bg1.png", "top_count_bg1_landscape.png"}) add(out, n, 116, 116, counterDisc);
    for (const char* n : {"top_count_bg.png", "top_count_bg_landscape.png"}) add(out, n, 116, 116, counterGloss);
    // The level popup's smaller counter disc and gloss.
    add(out, "top_count_bg1s.png", 80, 80, [](cairo_t* cr) {
        // Shrinks the 116 drawing to 80 with its line widths, so the small disc keeps its
        // proportions. The divisor must be floating point: 80 / 116 in integers is 0.
        cairo_scale(cr, 80 / 116.0, 80 / 116.0);
        counterDisc(cr);
    });
    add(out, "top_count_bgs.png", 80, 80, [](cairo_t* cr) {
        cairo_scale(cr, 80 / 116.0, 80 / 116.0);
        counterGloss(cr);
    });
    add(out, "header_point_bgl.png", 240, 60, [](cairo_t* cr) { plate(cr, 240, 60); });
    add(out, "gamestarh.png", 48, 48, [](cairo_t* cr) { star(cr, 48, false); });
    add(out, "gamestarn.png", 48, 48, [](cairo_t* cr) { star(cr, 48, true); });
    add(out, "targetbg.png", 96, 96, [](cairo_t* cr) {
        pathRoundRect(cr, 3, 3, 90, 90, 18);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add(out, "tick1.png", 40, 40, [](cairo_t* cr) {
        pathRoundRect(cr, 3, 3, 34, 34, 7);
        setColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColor(cr, kPanelBorder);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add(out, "tick2.png", 40, 40, [](cairo_t* cr) { iconTick(cr, 20, 20, 36, kGreen); });
    for (auto [name, w] : {std::pair{"header_target_point_bgs.png", 200.0}, {"header_target_point_bgl.png", 300.0}}) {
        // A structured binding cannot be captured by a lambda in C++17, so the value is copied to
        // a plain variable first. The size loops further down do the same.
        double width = w;
        add(out, name, width, 90, [width](cairo_t* cr) {
            plate(cr, width, 90);
            cairo_save(cr);
            // Centres the star of 56 in the height of 90: (90 - 56) / 2 = 17.
            cairo_translate(cr, 12, 17);
            star(cr, 56, true);
            cairo_restore(cr);
        });
    }
    add(out, "game_bottom.png", 720, 140, [](cairo_t* cr) { panel(cr, 0, 0, 720, 140, 26, kPanelTop, kPanelBottom, kPanelBorder, 5); });
    // The two pointers refer to string literals, which last for the whole program, so copies of
    // this struct stay valid inside the stored callbacks.
    struct MenuButton {
        const char* name;
        const char* icon;
        Rgb face;
    };
    for (const MenuButton& b : {MenuButton{"btn_menu.png", "menu", kOrange}, {"btn_menu_a.png", "open", shade(kOrange, -0.15)},
                                {"btn_menu_effect.png", "effect", kBlue}, {"btn_menu_effectp.png", "effectp", kGrey},
                                {"btn_menu_sound.png", "sound", kBlue}, {"btn_menu_soundp.png", "soundp", kGrey},
                                {"btn_menu_exit.png", "exit", kRed}}) {
        // The loop's list is gone once the loop ends, while the callback runs later; it therefore
        // captures a copy and not the reference b.
        MenuButton m = b;
        add(out, m.name, 96, 96, [m](cairo_t* cr) {
            roundButton(cr, 48, 48, 44, m.face, false);
            menuIcon(cr, m.icon, 48, 80);
        });
    }
    add(out, "btn_menu_bg1.png", 96, 340, [](cairo_t* cr) {
        panel(cr, 0, 0, 96, 340, 44, kPanelTop, kPanelBottom, kPanelBorder, 4);
    });
    // The large and small pictures differ only in the size passed on, as powerUpButton scales both
    // face and icon from it. The inner lambda can take cr because it is called during the same
    // drawing.
    for (int n = 1; n <= 7; ++n) {
        add(out, fmt("pow%d.png", n), 100, 100, [n](cairo_t* cr) {
            powerUpButton(cr, 100, [cr, n](double x, double y, double s) { powerUpIcon(cr, n, x, y, s); }, kPurple);
        });
        add(out, fmt("pows%d.png", n), 70, 70, [n](cairo_t* cr) {
            powerUpButton(cr, 70, [cr, n](double x, double y, double s) { powerUpIcon(cr, n, x, y, s); }, kPurple);
        });
    }
    for (auto [name, size] : {std::pair{"pow5plus.png", 100.0}, {"pow5pluss.png", 70.0}}) {
        double s = size;
        add(out, name, s, s, [s](cairo_t* cr) {
            roundButton(cr, s / 2, s / 2, s * 0.46, kGreen, false);
            outlinedText(cr, "+5", s / 2, s / 2, s * 0.42, {1, 1, 1}, shade(kGreen, -0.5), s * 0.06);
        });
    }
    for (auto [name, size] : {std::pair{"pow25plus.png", 100.0}, {"pow25pluss.png", 70.0}}) {
        double s = size;
        add(out, name, s, s, [s](cairo_t* cr) {
            roundButton(cr, s / 2, s / 2, s * 0.46, kBlue, false);
            // The clock is raised to 0.36 of the height and the text lowered to 0.68, so that both
            // fit on the one face.
            iconClock(cr, s * 0.5, s * 0.36, s * 0.2);
            outlinedText(cr, "+25", s / 2, s * 0.68, s * 0.3, {1, 1, 1}, shade(kBlue, -0.5), s * 0.05);
        });
    }
    for (auto [name, size] : {std::pair{"powlock.png", 100.0}, {"powlocks.png", 70.0}}) {
        double s = size;
        add(out, name, s, s, [s](cairo_t* cr) {
            roundButton(cr, s / 2, s / 2, s * 0.46, kGrey, false);
            iconPadlock(cr, s / 2, s * 0.48, s * 0.55, 0, 0);
        });
    }
    // A plain disc without a number; powplus.png below has the same size and circle, so either
    // fits the same place.
    add(out, "powcount.png", 40, 40, [](cairo_t* cr) {
        cairo_arc(cr, 20, 20, 18, 0, 2 * kPi);
        fillGlossy(cr, kRed, 14, 13, 26, 2);
    });
    add(out, "powplus.png", 40, 40, [](cairo_t* cr) {
        cairo_arc(cr, 20, 20, 18, 0, 2 * kPi);
        fillGlossy(cr, kGreen, 14, 13, 26, 2);
        iconPlus(cr, 20, 20, 26, {1, 1, 1});
    });
    add(out, "pow_use_ok.png", 100, 100, [](cairo_t* cr) {
        roundButton(cr, 50, 50, 46, kGreen, false);
        iconTick(cr, 50, 50, 56, {1, 1, 1});
    });
    add(out, "pow_use_cancel.png", 100, 100, [](cairo_t* cr) {
        roundButton(cr, 50, 50, 46, kRed, false);
        iconCross(cr, 50, 50, 56, {1, 1, 1});
    });
    add(out, "life_count.png", 220, 64, [](cairo_t* cr) { countPlate(cr, 220, 64, true); });
    add(out, "gold_count.png", 220, 64, [](cairo_t* cr) { countPlate(cr, 220, 64, false); });
    add(out, "give_life_gold.png", 56, 56, [](cairo_t* cr) {
        roundButton(cr, 28, 28, 25, kGreen, false);
        iconPlus(cr, 28, 28, 34, {1, 1, 1});
    });
    // Differs from give_life_gold.png in the flag passed to roundButton and in the plus sign,
    // which sits one unit lower at 29.
    add(out, "give_life_goldh.png", 56, 56, [](cairo_t* cr) {
        roundButton(cr, 28, 28, 25, kGreen, true);
        iconPlus(cr, 28, 29, 34, {1, 1, 1});
    });
}

}  // namespace assetgen
