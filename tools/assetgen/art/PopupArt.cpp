// Popup frames, headers, inset panels, buttons and the pictures that the popups show.
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kCream{1, 0.97, 0.88}, kCreamDark{0.98, 0.87, 0.66}, kBorder{0.55, 0.32, 0.12};
const Rgb kBlue{0.25, 0.55, 0.95}, kGreen{0.35, 0.8, 0.3}, kOrange{1, 0.6, 0.15}, kPink{1, 0.45, 0.7},
    kPurple{0.6, 0.35, 0.9}, kRed{0.92, 0.25, 0.25}, kGold{1, 0.8, 0.15};

// Formats one integer into a name. The pattern must hold exactly one int placeholder, and a result
// longer than 63 characters is cut short.
std::string fmt(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

// Appends one picture to the catalogue. The draw function is stored and not run here, so a lambda
// passed in must capture by value: the caller's locals may be gone by the time it is called.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw,
         Bin bin = Bin::Sheet4) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// Tinted rounded box with a darker rim. The path lies 2 px inside the picture and the 3 px rim
// reaches 1.5 px outwards, so half a pixel stays free at the border.
void inset(cairo_t* cr, double w, double h, Rgb tint, double alpha) {
    pathRoundRect(cr, 2, 2, w - 4, h - 4, 18);
    setColor(cr, tint, alpha);
    cairo_fill_preserve(cr);
    setColor(cr, shade(tint, -0.4), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void lightRays(cairo_t* cr, double size, Rgb c) {
    double m = size / 2;
    for (int i = 0; i < 16; ++i) {
        // Wedges start every pi/8 and are pi/16 wide, so rays and gaps have equal width.
        double a = i * 2 * kPi / 16;
        cairo_move_to(cr, m, m);
        cairo_arc(cr, m, m, m, a, a + kPi / 16);
        cairo_close_path(cr);
    }
    // Opacity falls from 0.85 in the middle to 0 at radius m. The rays therefore fade out just
    // where the picture ends and show no cut edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this call releases the one that the
    // create call returned.
    cairo_pattern_destroy(g);
}

// Header ribbon with an icon in the middle, one colour per header number.
void headerRibbon(cairo_t* cr, int n) {
    static const Rgb colours[7] = {{0.25, 0.55, 0.95}, {0.35, 0.78, 0.3}, {0.6, 0.35, 0.9}, {0.2, 0.7, 0.75},
                                   {1, 0.55, 0.15},    {1, 0.75, 0.1},   {0.92, 0.3, 0.45}};
    // There is no range check: n must be 1 to 7. The loop in addPopupArt keeps to that, and an
    // eighth header would need a colour here and a case below.
    Rgb c = colours[n - 1];
    double w = 440;
    for (int side : {-1, 1}) {
        // The same offsets serve both tails because side flips their sign. On the left x is 0, the
        // tail reaches in to 60 and its notch is at 20; on the right the values are 440, 380 and
        // 420.
        double x = side < 0 ? 0 : w;
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x + side * -60, 40);
        cairo_line_to(cr, x + side * -60, 100);
        cairo_line_to(cr, x, 100);
        cairo_line_to(cr, x + side * -20, 70);
        cairo_close_path(cr);
        setColor(cr, shade(c, -0.3));
        cairo_fill(cr);
    }
    // The body spans x from 40 to 400 and is painted after the tails, so it hides the inner 20 px
    // of both and they seem to come from behind it.
    pathRoundRect(cr, 40, 24, w - 80, 66, 14);
    fillGlossy(cr, c, w / 2, 30, w * 0.45, 3);
    cairo_arc(cr, w / 2, 50, 44, 0, 2 * kPi);
    fillGlossy(cr, shade(c, 0.2), w / 2 - 12, 36, 60, 3);
    double cx = w / 2, cy = 50;
    switch (n) {
    case 1: pathStar(cr, cx, cy + 2, 28, 12, 5); setColor(cr, {1, 1, 1}); cairo_fill(cr); break;
    case 2: pathStar(cr, cx, cy + 2, 30, 13, 5); fillGlossy(cr, kGold, cx - 6, cy - 8, 30, 2); break;
    case 3: iconKey(cr, cx, cy, 58, 0.6); break;
    case 4: iconPlus(cr, cx, cy, 48, {1, 1, 1}); break;
    case 5: outlinedText(cr, "!", cx, cy, 50, {1, 1, 1}, shade(c, -0.5), 5); break;
    case 6: iconCoin(cr, cx, cy, 26); break;
    default: iconHeart(cr, cx, cy + 2, 56, kRed); break;
    }
}

// Registers a button twice, as base.png and as base plus "h.png", the second with the last
// argument of pillButton set. The lambdas copy size and colour, since these parameters end with
// the call.
void pill(Catalogue& out, const std::string& base, double w, double h, Rgb c) {
    add(out, base + ".png", w, h, [w, h, c](cairo_t* cr) { pillButton(cr, w, h, c, false); });
    add(out, base + "h.png", w, h, [w, h, c](cairo_t* cr) { pillButton(cr, w, h, c, true); });
}

// Draws a gold star or an empty grey one. Both use the same path and their measures are fractions
// of size, so a filled star lies exactly over an empty one of equal size.
void bigStar(cairo_t* cr, double size, bool filled) {
    double c = size / 2;
    pathStar(cr, c, c + size * 0.04, size * 0.47, size * 0.22, 5);
    if (filled) {
        fillGlossy(cr, kGold, c - size * 0.12, c - size * 0.15, size * 0.6, size * 0.04);
        highlight(cr, c - size * 0.1, c - size * 0.12, size * 0.1, size * 0.05, -0.5, 0.8);
    } else {
        setColor(cr, {0.75, 0.7, 0.62}, 0.8);
        cairo_fill_preserve(cr);
        setColor(cr, {0.55, 0.5, 0.42});
        cairo_set_line_width(cr, size * 0.04);
        cairo_stroke(cr);
    }
}

// Draws the heart twice, each time clipped to its outline and filled on one side of a shared
// zigzag line. The two halves are moved and turned in opposite directions, which opens the crack.
void brokenHeart(cairo_t* cr) {
    for (int side : {-1, 1}) {
        // A clip can only get smaller, so the restore at the end of the pass is essential: without
        // it the right half would also be cut by the left half's outline.
        cairo_save(cr);
        cairo_translate(cr, side * 6, 0);
        // The turn is about the shifted top-left corner, not the middle of the heart. The gap is
        // therefore about 12 px wide at the top edge and narrows further down.
        cairo_rotate(cr, side * 0.08);
        pathHeart(cr, 60, 58, 100);
        cairo_clip(cr);
        if (side < 0) {
            // The four points from (62, 0) to (56, 110) are the crack. They appear again in the
            // other branch and must stay equal there, or the halves no longer match.
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 62, 0);
            cairo_line_to(cr, 52, 40);
            cairo_line_to(cr, 66, 62);
            cairo_line_to(cr, 56, 110);
            cairo_line_to(cr, 0, 110);
        } else {
            cairo_move_to(cr, 120, 0);
            cairo_line_to(cr, 62, 0);
            cairo_line_to(cr, 52, 40);
            cairo_line_to(cr, 66, 62);
            cairo_line_to(cr, 56, 110);
            cairo_line_to(cr, 120, 110);
        }
        cairo_close_path(cr);
        fillGlossy(cr, kRed, 40, 30, 80, 0);
        cairo_restore(cr);
    }
}

// State 0 is the plain blue signal, 1 adds a green badge with a tick, and 2 turns the signal grey
// and adds a red badge with a cross.
void wifi(cairo_t* cr, int state) {
    Rgb c = state == 2 ? Rgb{0.6, 0.6, 0.62} : kBlue;
    for (int i = 1; i <= 3; ++i) {
        // Negative angles point up because y grows downwards. The span from -0.78 pi to -0.22 pi
        // is centred on straight up, about 101 degrees wide, with radii 20, 40 and 60.
        cairo_arc(cr, 60, 88, 20.0 * i, -kPi * 0.78, -kPi * 0.22);
        setColor(cr, c);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 60, 88, 7, 0, 2 * kPi);
    setColor(cr, c);
    cairo_fill(cr);
    if (state == 1) {
        cairo_arc(cr, 96, 76, 18, 0, 2 * kPi);
        setColor(cr, kGreen);
        cairo_fill(cr);
        iconTick(cr, 96, 76, 22, {1, 1, 1});
    } else if (state == 2) {
        cairo_arc(cr, 96, 76, 18, 0, 2 * kPi);
        setColor(cr, kRed);
        cairo_fill(cr);
        iconCross(cr, 96, 76, 22, {1, 1, 1});
    }
}

// Picks a drawing by name and scales it with s. A name that matches no branch draws nothing and
// raises no error, so a misspelt kind yields an empty picture.
void smallIcon(cairo_t* cr, const std::string& kind, double s) {
    double c = s / 2;
    if (kind == "give") {
        iconCoin(cr, c, c, s * 0.42);
    } else if (kind == "life") {
        iconHeart(cr, c, c + 2, s * 0.9, kRed);
    } else if (kind == "help") {
        cairo_arc(cr, c, c, s * 0.4, 0, 2 * kPi);
        // Running the inner circle backwards cancels the outer one under the winding rule, which
        // leaves a hole without changing the fill rule.
        cairo_arc_negative(cr, c, c, s * 0.2, 2 * kPi, 0);
        fillGlossy(cr, {1, 1, 1}, c - 5, c - 5, s * 0.5, 1.5);
        for (int i = 0; i < 4; ++i) {
            // The red bands cover the ring's full width: a line of width 0.2 s along radius 0.3 s
            // reaches from 0.2 s to 0.4 s. At s = 44 that is 8.8 to 17.6.
            cairo_arc(cr, c, c, s * 0.3, i * kPi / 2 - 0.3, i * kPi / 2 + 0.3);
            setColor(cr, kRed);
            cairo_set_line_width(cr, s * 0.2);
            cairo_stroke(cr);
        }
    } else if (kind == "video") {
        pathRoundRect(cr, s * 0.08, s * 0.2, s * 0.84, s * 0.6, s * 0.1);
        fillGlossy(cr, kPurple, c, c - 4, s * 0.6, 1.5);
        // The triangle reaches further right than left, 0.18 s against 0.12 s, which puts its
        // centre of mass close to the middle of the icon.
        cairo_move_to(cr, c - s * 0.12, c - s * 0.17);
        cairo_line_to(cr, c + s * 0.18, c);
        cairo_line_to(cr, c - s * 0.12, c + s * 0.17);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

// The two flags are independent: life chooses heart or key, and request chooses an orange "?" or a
// green "+" badge. The badge comes last so that it lies over the icon.
void messageIcon(cairo_t* cr, bool life, bool request) {
    if (life)
        iconHeart(cr, 24, 26, 40, kRed);
    else
        iconKey(cr, 24, 24, 40, 0.5);
    cairo_arc(cr, 36, 36, 10, 0, 2 * kPi);
    setColor(cr, request ? kOrange : kGreen);
    cairo_fill(cr);
    outlinedText(cr, request ? "?" : "+", 36, 36, 14, {1, 1, 1}, {0, 0, 0}, 0);
}

}  // namespace

// Registers the popup pictures; nothing is drawn while it runs. Sizes are mostly written twice,
// once for the catalogue entry and once inside the lambda, and both must change together or the
// drawing no longer fits its picture. Entries that do not name a bin go to the default of add.
void addPopupArt(Catalogue& out) {
    const Bin loose = Bin::LoosePictures;
    // Frames opened as image files. The large one leaves room above it for its header in a
    // 720-high landscape screen.
    add(out, "p1.png", 620, 640, [](cairo_t* cr) { panel(cr, 0, 0, 620, 640, 40, kCream, kCreamDark, kBorder, 8); }, loose);
    add(out, "p5.png", 600, 440, [](cairo_t* cr) { panel(cr, 0, 0, 600, 440, 36, kCream, kCreamDark, kBorder, 8); }, loose);
    add(out, "p3.png", 330, 560, [](cairo_t* cr) {
        panel(cr, 0, 0, 330, 560, 30, {0.85, 0.93, 1}, {0.6, 0.78, 0.98}, {0.15, 0.3, 0.6}, 7);
    }, loose);
    add(out, "p4.png", 660, 330, [](cairo_t* cr) {
        panel(cr, 0, 0, 660, 330, 30, {0.95, 0.88, 1}, {0.8, 0.68, 0.98}, {0.35, 0.2, 0.6}, 7);
    }, loose);
    add(out, "p2.png", 540, 220, [](cairo_t* cr) { inset(cr, 540, 220, {0.65, 0.85, 1}, 0.55); }, loose);
    add(out, "p6.png", 540, 320, [](cairo_t* cr) { inset(cr, 540, 320, {0.65, 0.85, 1}, 0.55); }, loose);
    add(out, "p8.png", 540, 200, [](cairo_t* cr) { inset(cr, 540, 200, {0.7, 0.95, 0.7}, 0.55); }, loose);
    // The bounds match the seven colours in headerRibbon. The lambda copies n, so each entry keeps
    // its own number after the loop moves on.
    for (int n = 1; n <= 7; ++n)
        add(out, fmt("pop_h%d.png", n), 440, 110, [n](cairo_t* cr) { headerRibbon(cr, n); }, loose);
    add(out, "pop_hl.png", 320, 320, [](cairo_t* cr) { lightRays(cr, 320, {1, 0.95, 0.6}); }, loose);
    add(out, "pop_hll.png", 440, 440, [](cairo_t* cr) { lightRays(cr, 440, {1, 0.95, 0.6}); }, loose);
    // Only the outline is painted and the inside stays transparent. The 6 px line along the path
    // at 5 covers 2 to 8, leaving a 2 px margin.
    add(out, "pop_c8.png", 330, 660, [](cairo_t* cr) {
        pathRoundRect(cr, 5, 5, 320, 650, 28);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }, loose);

    pill(out, "popup_button_blue", 240, 84, kBlue);
    pill(out, "popup_button_green", 240, 84, kGreen);
    pill(out, "popup_button_orage", 240, 84, kOrange);
    pill(out, "popup_button_pink", 240, 84, kPink);
    pill(out, "popup_button_purple", 240, 84, kPurple);
    pill(out, "popup_button_red", 240, 84, kRed);
    // The small buttons have a single look; unlike those made by pill they get no "h" picture.
    add(out, "popup_button_small_green.png", 150, 60, [](cairo_t* cr) { pillButton(cr, 150, 60, kGreen, false); });
    add(out, "popup_button_small_pink.png", 150, 60, [](cairo_t* cr) { pillButton(cr, 150, 60, kPink, false); });
    add(out, "popup_button_small_purple.png", 150, 60, [](cairo_t* cr) { pillButton(cr, 150, 60, kPurple, false); });
    // Both looks of the close button come from one body. When pressed, the cross moves down from
    // 35 to 37.
    for (bool pressed : {false, true})
        add(out, pressed ? "popup_button_closexh.png" : "popup_button_closex.png", 72, 72, [pressed](cairo_t* cr) {
            roundButton(cr, 36, 36, 32, kRed, pressed);
            iconCross(cr, 36, pressed ? 37 : 35, 38, {1, 1, 1});
        });
    add(out, "popup_bg_light1.png", 440, 440, [](cairo_t* cr) { lightRays(cr, 440, {1, 0.9, 0.4}); });
    add(out, "popup_bg_light2.png", 440, 440, [](cairo_t* cr) { lightRays(cr, 440, {0.7, 0.78, 0.95}); });
    add(out, "popup_broke_heart.png", 120, 110, brokenHeart);
    add(out, "popup_target_back.png", 540, 230, [](cairo_t* cr) { inset(cr, 540, 230, {0.65, 0.85, 1}, 0.6); });
    // The garland of the start banner and of the end banner's success look: a bunch of balloons at
    // each top corner, the middle left clear for the title.
    add(out, "popup_target_t1.png", 540, 110, [](cairo_t* cr) {
        const double bunch[3][3] = {{30, 42, 24}, {62, 34, 27}, {94, 48, 22}};  // x, y, radius
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 3; ++i) {
                // The right bunch mirrors the left one across the width of 540: a balloon at x =
                // 30 has its twin at 510.
                const double x = side ? 540 - bunch[i][0] : bunch[i][0], y = bunch[i][1], r = bunch[i][2];
                cairo_move_to(cr, x, y + r);
                // The string goes first so that the balloon covers its upper end. It ends 36 px
                // below the balloon; the lowest one reaches 48 + 22 + 36 = 106, still inside the
                // height of 110.
                cairo_curve_to(cr, x - 6, y + r + 14, x + 6, y + r + 24, x, y + r + 36);
                cairo_set_source_rgba(cr, 0.4, 0.4, 0.45, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                pathBalloon(cr, x, y, r, r * 1.1);
                // The left bunch gets colours 1, 2 and 3 and the right one 4, 5 and 6, so no
                // colour repeats.
                fillGlossy(cr, balloonColour(1 + (i + 3 * side) % 7), x - r * 0.35, y - r * 0.4, r * 1.5, 2);
                highlight(cr, x - r * 0.4, y - r * 0.45, r * 0.3, r * 0.17, -0.7, 0.9);
            }
    });
    for (int i = 1; i <= 3; ++i) {
        double size = i == 2 ? 130 : 110;  // the middle star stands out
        add(out, fmt("pstar%d.png", i), size, size, [size](cairo_t* cr) { bigStar(cr, size, true); });
        // The empty star has the size of its filled partner, 130 for the middle one and 110 for
        // the outer two, so one can replace the other in place.
        add(out, fmt("pstarb%d.png", i), size, size, [size](cairo_t* cr) { bigStar(cr, size, false); });
    }
    add(out, "help_lock.png", 100, 110, [](cairo_t* cr) { iconPadlock(cr, 50, 55, 90, 0, 0); });
    add(out, "button_give.png", 44, 44, [](cairo_t* cr) { smallIcon(cr, "give", 44); });
    add(out, "button_life_request.png", 44, 44, [](cairo_t* cr) { smallIcon(cr, "life", 44); });
    add(out, "button_help_request.png", 44, 44, [](cairo_t* cr) { smallIcon(cr, "help", 44); });
    add(out, "button_advideo.png", 48, 48, [](cairo_t* cr) { smallIcon(cr, "video", 48); });
    add(out, "info.png", 100, 100, [](cairo_t* cr) {
        roundButton(cr, 50, 50, 46, kBlue, false);
        outlinedText(cr, "i", 50, 50, 60, {1, 1, 1}, shade(kBlue, -0.5), 5);
    });
    add(out, "loading.png", 64, 64, [](cairo_t* cr) {
        for (int i = 0; i < 12; ++i) {
            // Twelve spokes stand 30 degrees apart, clockwise from the right.
            double a = i * kPi / 6;
            cairo_move_to(cr, 32 + 14 * std::cos(a), 32 + 14 * std::sin(a));
            cairo_line_to(cr, 32 + 28 * std::cos(a), 32 + 28 * std::sin(a));
            // Opacity climbs from 0.15 on the first spoke to 1 on the last, which gives a trail
            // that suggests rotation.
            cairo_set_source_rgba(cr, 0.25, 0.45, 0.85, 0.15 + 0.85 * i / 11.0);
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    });
    add(out, "orange_edit.png", 120, 60, [](cairo_t* cr) {
        pathRoundRect(cr, 2, 2, 116, 56, 14);
        setColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColor(cr, kOrange);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    add(out, "wifi.png", 120, 100, [](cairo_t* cr) { wifi(cr, 0); });
    add(out, "wific.png", 120, 100, [](cairo_t* cr) { wifi(cr, 1); });
    add(out, "wifinc.png", 120, 100, [](cairo_t* cr) { wifi(cr, 2); });
    add(out, "g1.png", 96, 80, [](cairo_t* cr) {
        // The first entry spells out the pair type, which lets the rest be bare braces. The order
        // matters: later coins cover earlier ones, so the pile is laid from the bottom row to the
        // single coin on top.
        for (auto [x, y] : {std::pair{30.0, 56.0}, {66.0, 56.0}, {48.0, 50.0}, {38.0, 36.0}, {58.0, 36.0}, {48.0, 22.0}})
            iconCoin(cr, x, y, 17);
    });
    add(out, "popup_buy_bg.png", 540, 150, [](cairo_t* cr) { inset(cr, 540, 150, {1, 0.92, 0.7}, 0.8); });
    add(out, "popup_buy_button.png", 180, 70, [](cairo_t* cr) { pillButton(cr, 180, 70, kGreen, false); });
    add(out, "popup_buy_button_like.png", 48, 48, [](cairo_t* cr) {
        // A blue rim first, the white thumb over it: it reads on a button and on a pale popup.
        pathRoundRect(cr, 10, 20, 28, 22, 5);
        pathRoundRect(cr, 18, 6, 10, 20, 5);
        setColor(cr, {0.2, 0.4, 0.75});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Stroking cleared the path, so the shape is laid again. The white fill hides the inner
        // half of the 4 px line and the lines where the two boxes overlap, leaving a 2 px rim.
        pathRoundRect(cr, 10, 20, 28, 22, 5);
        pathRoundRect(cr, 18, 6, 10, 20, 5);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    add(out, "popup_buy_button_rate.png", 48, 48, [](cairo_t* cr) { bigStar(cr, 48, true); });
    add(out, "popup_list1_bg.png", 540, 100, [](cairo_t* cr) { inset(cr, 540, 100, {1, 0.95, 0.85}, 0.9); });
    add(out, "popup_list2_bg.png", 540, 100, [](cairo_t* cr) { inset(cr, 540, 100, {0.88, 0.95, 1}, 0.9); });
    for (bool selected : {false, true}) {
        // The colour is chosen outside the lambda and copied into it, so each avatar frame keeps
        // its own.
        Rgb frame = selected ? kGold : Rgb{1, 1, 1};
        add(out, selected ? "popup_score_avatar_select.png" : "popup_score_avatar.png", 80, 80, [frame](cairo_t* cr) {
            // The 6 px line along the path from 3 to 77 covers 0 to 80, the whole picture width. A
            // thicker line would be cut at the border.
            pathRoundRect(cr, 3, 3, 74, 74, 14);
            setColor(cr, frame);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        });
        add(out, selected ? "popup_score_scorebg_select.png" : "popup_score_scorebg.png", 160, 50, [selected](cairo_t* cr) {
            pathRoundRect(cr, 2, 2, 156, 46, 20);
            setColor(cr, selected ? Rgb{1, 0.9, 0.55} : Rgb{0.85, 0.92, 1});
            cairo_fill(cr);
        });
    }
    add(out, "message_l1.png", 48, 48, [](cairo_t* cr) { messageIcon(cr, true, false); });
    add(out, "message_l2.png", 48, 48, [](cairo_t* cr) { messageIcon(cr, true, true); });
    add(out, "message_h1.png", 48, 48, [](cairo_t* cr) { messageIcon(cr, false, false); });
    add(out, "message_h2.png", 48, 48, [](cairo_t* cr) { messageIcon(cr, false, true); });
}

}  // namespace assetgen
