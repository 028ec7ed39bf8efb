// The level map: the page backgrounds ("l0.jpg" … "l23.jpg", "lend.jpg"), level buttons, stars,
// avatars, the messages button and the page scenery.
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdio>

namespace assetgen {

namespace {

// Registers the level map's images in a catalogue and paints them with cairo. addMapArt stores a
// name, a pixel size and a drawing closure for each image, and no painting happens while it
// registers. A background goes from page number to Theme to Look, then through base, the sky
// objects, the landscape, the trees and finally the edge blends, each step painting over the last.
// The routines share only the cairo context they are handed. Its path, source colour and line
// width carry over between steps, so a path must be filled or stroked before an unrelated shape
// begins.
constexpr double kPi = 3.14159265358979323846;
// The hills, sky and edge bands scale with these sizes, but trees, flowers, clouds and ponds use
// absolute x positions. A new width would therefore leave those objects bunched on the left.
constexpr double kPageW = 1200, kPageH = 720;

// Both numbers are always passed, and snprintf ignores the second when the pattern has a single
// %d. A result longer than 63 characters would be cut off, so patterns must stay short.
std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// The closure is stored and runs later, so a drawing lambda must capture its loop counters by
// value. A reference to a counter would dangle by the time the image is painted.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw,
         Bin bin = Bin::SheetMap) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// The page themes, in the order the map's layout gives each page its particles: a spring meadow
// (pollen), a lake (blue fountain), dusk (star spheres), a swamp (green smoke), a park (green
// fountain), winter (snow), a starry night (the whirl) and the sea (the octopus).
enum class Theme { Meadow, Lake, Dusk, Swamp, Park, Winter, Night, Sea };

// The remainder is cast straight to Theme, so the enumerator order is the page order and the 8
// must equal the number of themes. Pages 0 and 1 both give Meadow, page 8 gives Sea, page 9 starts
// over with Meadow, and page 24 gives Sea again.
Theme themeOfPage(int index) { return Theme((std::max(index, 1) - 1) % 8); }

// Colours that base needs for one theme. The sky runs from skyTop down to skyLow, and the rows of
// hills run from hillFar at the back to hillNear in front.
struct Look {
    Rgb skyTop, skyLow, hillFar, hillNear;
};

Look lookOf(Theme t) {
    switch (t) {
    case Theme::Meadow: return {{0.38, 0.68, 1}, {0.85, 0.95, 1}, {0.55, 0.85, 0.45}, {0.32, 0.66, 0.28}};
    case Theme::Lake: return {{0.3, 0.62, 0.98}, {0.8, 0.93, 1}, {0.5, 0.8, 0.5}, {0.3, 0.6, 0.35}};
    case Theme::Dusk: return {{0.45, 0.38, 0.8}, {1, 0.72, 0.55}, {0.62, 0.7, 0.42}, {0.4, 0.52, 0.3}};
    case Theme::Swamp: return {{0.45, 0.68, 0.7}, {0.85, 0.95, 0.85}, {0.45, 0.65, 0.35}, {0.3, 0.48, 0.25}};
    case Theme::Park: return {{0.4, 0.7, 1}, {0.9, 0.97, 1}, {0.6, 0.86, 0.4}, {0.38, 0.7, 0.3}};
    case Theme::Winter: return {{0.55, 0.72, 0.92}, {0.93, 0.96, 1}, {0.92, 0.95, 1}, {0.8, 0.87, 0.95}};
    case Theme::Night: return {{0.08, 0.1, 0.3}, {0.3, 0.28, 0.55}, {0.25, 0.4, 0.35}, {0.15, 0.3, 0.25}};
    case Theme::Sea: return {{0.35, 0.7, 1}, {0.85, 0.96, 1}, {0.95, 0.85, 0.6}, {0.9, 0.78, 0.5}};
    }
    // Not reached for pages, because themeOfPage yields only the eight values handled above. A new
    // theme needs its own case, or it would end up here without a palette.
    return {};
}

// The point (x, y) lies near the top of the trunk, not at its foot, which is 0.45 * size lower.
// The trunk is painted first so that the foliage covers its upper end.
void tree(cairo_t* cr, double x, double y, double size, Theme t) {
    cairo_rectangle(cr, x - size * 0.1, y - size * 0.1, size * 0.2, size * 0.55);
    setColor(cr, {0.45, 0.3, 0.15});
    cairo_fill(cr);
    if (t == Theme::Winter) {
        for (int i = 0; i < 3; ++i) {
            // Tiers go from the bottom up, each narrower and overlapping the one below. At size 60
            // the half-widths are 45, 34.2 and 23.4, and the highest tip is 71.4 above y.
            double w = size * (0.75 - i * 0.18), top = y - size * (0.35 + i * 0.32);
            cairo_move_to(cr, x - w, top + size * 0.4);
            cairo_line_to(cr, x, top - size * 0.2);
            cairo_line_to(cr, x + w, top + size * 0.4);
            cairo_close_path(cr);
            setColor(cr, {0.2, 0.45, 0.35});
            // The path is kept so that the same triangle can then be outlined in white as snow.
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            cairo_set_line_width(cr, size * 0.06);
            cairo_stroke(cr);
        }
        return;
    }
    Rgb leaf = t == Theme::Dusk ? Rgb{0.85, 0.5, 0.2} : t == Theme::Night ? Rgb{0.15, 0.35, 0.3} : Rgb{0.25, 0.58, 0.25};
    cairo_arc(cr, x, y - size * 0.45, size * 0.5, 0, 2 * kPi);
    fillGlossy(cr, leaf, x - size * 0.2, y - size * 0.65, size * 0.8, 1.5);
}

// Takes two values from the page's generator per flower, x before y. Changing count therefore also
// moves the trees that page places afterwards from the same generator.
void flowers(cairo_t* cr, Noise& rng, int count) {
    for (int i = 0; i < count; ++i) {
        // Random values in -1..1 are mapped to 0..1 first, giving x from 150 to 1050 and y from
        // 590.4 to 698.4. With petals reaching 12 further out, the flowers stay clear of the
        // 130-wide edge bands.
        double x = 150 + 900 * (rng.uniform() + 1) / 2, y = kPageH * (0.82 + 0.15 * (rng.uniform() + 1) / 2);
        Rgb c = balloonColour(1 + i % 8);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5;
            cairo_arc(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 5, 0, 2 * kPi);
            setColor(cr, c);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 4, 0, 2 * kPi);
        setColor(cr, {1, 0.9, 0.3});
        cairo_fill(cr);
    }
}

// Draws an elliptical pond centred on (x, y), w wide and h high. Both must be non-zero, because
// cairo cannot work with a scale of 0. The context's path must be empty on entry, or the arc would
// be joined to what is there.
void water(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring the matrix keeps the path already built, so the ellipse survives while the
    // gradient and the ripples below use plain page coordinates.
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h / 2, 0, y + h / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r, c.g, c.b);
    Rgb deep = shade(c, -0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Five ripples, each 36 wide, are gathered into one path. In C++ -1 % 2 is -1, so the rows are
    // y, y - 0.15h, y, y + 0.15h and y from left to right.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x + i * w * 0.18 - 18, y + (i % 2) * h * 0.15);
        cairo_curve_to(cr, x + i * w * 0.18 - 6, y - 6 + (i % 2) * h * 0.15, x + i * w * 0.18 + 6,
                       y - 6 + (i % 2) * h * 0.15, x + i * w * 0.18 + 18, y + (i % 2) * h * 0.15);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A page: sky, three rows of hills and the page's own landscape. Level buttons and the trail
// between them are laid over it by the game, so the picture keeps the middle band calm; the
// hills rise and fall in whole waves so that neighbouring pages join.
// The sky and the three rows of hills of a look.
void base(cairo_t* cr, const Look& look) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kPageH * 0.7);
    cairo_pattern_add_color_stop_rgb(sky, 0, look.skyTop.r, look.skyTop.g, look.skyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, look.skyLow.r, look.skyLow.g, look.skyLow.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    for (int layer = 0; layer < 3; ++layer) {
        // The weights are 0, 0.5 and 1, so the middle row is an even mix of far and near.
        Rgb g = mix(look.hillFar, look.hillNear, layer / 2.0);
        // The rows' mean heights are 360, 475.2 and 590.4. They are painted back to front, so each
        // nearer row hides the foot of the one behind it.
        double y0 = kPageH * (0.5 + 0.16 * layer);
        cairo_move_to(cr, 0, kPageH);
        for (int i = 0; i <= 48; ++i) {
            double x = kPageW * i / 48.0;
            // Row number layer has layer + 1 full waves across the page, so the sine is zero at x
            // = 0 and x = 1200 and both edges meet at y0. A fractional wave count would leave a
            // step at every join.
            cairo_line_to(cr, x, y0 - 36 * std::sin(2 * kPi * x / kPageW * (layer + 1)));
        }
        cairo_line_to(cr, kPageW, kPageH);
        cairo_close_path(cr);
        setColor(cr, g);
        cairo_fill(cr);
    }
}

// Half of the neighbour's look laid over the edge, fading out towards the middle: at a join both
// pages show the same blend, so the seasons change without a seam.
void blendEdge(cairo_t* cr, const Look& neighbour, bool right) {
    constexpr double kBand = 130;
    // The neighbour is painted into a group of its own so that it can be laid over the page
    // through a mask as one finished picture.
    cairo_push_group(cr);
    base(cr, neighbour);
    cairo_pop_group_to_source(cr);
    // The gradient starts on the inner side of the band and ends at the page edge. Cairo extends
    // the end colours of a gradient, so everything further in stays at alpha 0 and the page's
    // middle is untouched.
    cairo_pattern_t* mask = right ? cairo_pattern_create_linear(kPageW - kBand, 0, kPageW, 0)
                                  : cairo_pattern_create_linear(kBand, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
    // Half opacity makes both sides of a join agree: one page shows 0.5 A + 0.5 B there and the
    // other 0.5 B + 0.5 A. Any other value would bring the seam back.
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0.5);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
}

void page(cairo_t* cr, int index) {
    const Theme theme = themeOfPage(index);
    const Look look = lookOf(theme);
    base(cr, look);
    // The seed depends only on the page number, so the order in which pages are drawn has no
    // influence. Sky objects, flowers and trees draw from this one sequence in turn, so an extra
    // call early on shifts everything placed later.
    Noise rng(uint64_t(index) + 100);
    if (theme == Theme::Night || theme == Theme::Dusk) {
        for (int i = 0; i < 40; ++i) {
            // Stars are kept to the top 30 percent of the page, y below 216, well above the mean
            // line of the farthest hills at 360.
            double x = kPageW * (rng.uniform() + 1) / 2, y = kPageH * 0.3 * (rng.uniform() + 1) / 2;
            pathStar(cr, x, y, 5 + 3 * (i % 3), 2, 4);
            cairo_set_source_rgba(cr, 1, 1, 0.85, theme == Theme::Night ? 0.9 : 0.45);
            cairo_fill(cr);
        }
        if (theme == Theme::Night) {
            cairo_arc(cr, 980, 110, 60, 0, 2 * kPi);
            glow(cr, 980, 110, 120, {1, 1, 0.8}, 0.35);
            cairo_arc(cr, 980, 110, 55, 0, 2 * kPi);
            setColor(cr, {1, 0.97, 0.82});
            cairo_fill(cr);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            double x = 150 + i * 400 + 80 * rng.uniform(), y = 70 + 40 * (rng.uniform() + 1);
            // The three puffs form one path and are filled once, so the 0.85 opacity does not
            // build up where the circles overlap. Starting a new sub-path stops cairo from joining
            // one circle to the next by a line.
            for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 34.0}, {36.0, -14.0, 42.0}, {76.0, 2.0, 30.0}}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + dx, y + dy, r, 0, 2 * kPi);
            }
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
    }
    switch (theme) {
    // The water spans x from 170 to 1030, which keeps it out of both edge bands. Its box reaches
    // down to y = 777.6, so the lower rounded corners fall outside the 720-high page.
    case Theme::Sea:
        // A bay between two beaches, so that the neighbouring pages keep their land.
        pathRoundRect(cr, 170, kPageH * 0.78, 860, kPageH * 0.3, 90);
        setColor(cr, {0.2, 0.55, 0.9});
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            double x = 250 + i * 100;
            cairo_move_to(cr, x - 40, kPageH * 0.8);
            cairo_curve_to(cr, x - 20, kPageH * 0.77, x + 20, kPageH * 0.77, x + 40, kPageH * 0.8);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    // This pond covers x from 340 to 860. The tree loop below repeats each pond's centre and a
    // little more than its half-width by hand, so moving a pond means changing both places.
    case Theme::Lake: water(cr, 600, kPageH * 0.87, 520, 110, {0.35, 0.65, 0.95}); break;
    case Theme::Swamp: water(cr, 900, kPageH * 0.86, 360, 100, {0.35, 0.55, 0.3}); break;
    case Theme::Park:
        water(cr, 300, kPageH * 0.87, 260, 70, {0.45, 0.75, 1});
        flowers(cr, rng, 14);
        break;
    case Theme::Meadow: flowers(cr, rng, 22); break;
    default: break;
    }
    // Trees stand on the front hills, clear of the page edges so that none is cut at a join.
    const int trees = theme == Theme::Sea ? 0 : 5;
    for (int i = 0; i < trees; ++i) {
        // The random value is taken before the pond test, so a skipped tree still uses up its
        // number and the remaining ones keep their places.
        double x = 140 + i * 215 + 40 * rng.uniform();
        // The limits leave a margin around each pond. On the Lake page, trees 1 to 3 land between
        // 315 and 825 and are dropped, leaving only the outer two.
        if ((theme == Theme::Lake && std::abs(x - 600) < 300) || (theme == Theme::Swamp && std::abs(x - 900) < 200) ||
            (theme == Theme::Park && std::abs(x - 300) < 150))
            continue;
        // Height and size both follow i + index, so adjacent trees always differ. On page 1 the
        // first tree is 60 in size and stands at 0.89 of the height, while the second is 74 at
        // 0.83.
        tree(cr, x, kPageH * (0.83 + 0.06 * ((i + index) % 2)), 46 + 14 * ((i + index) % 3), theme);
    }
    // Blending comes last so that it also veils landscape reaching into the bands. Page 1 needs no
    // left blend because page 0 has the same theme, and page 24 has no right-hand neighbour.
    if (index > 1) blendEdge(cr, lookOf(themeOfPage(index - 1)), false);
    if (index < 24) blendEdge(cr, lookOf(themeOfPage(index + 1)), true);
}

// The end of the map: a rainbow over a castle on the last hill.
void endPage(cairo_t* cr) {
    // Page 24 continues the cycle as a Sea page, without trees. Page 23 already blends towards
    // that theme on its right, so the closing page joins it like any other.
    page(cr, 24);
    const Rgb bands[] = {{0.9, 0.2, 0.2}, {1, 0.55, 0.1}, {1, 0.85, 0.2}, {0.3, 0.75, 0.3}, {0.2, 0.5, 0.95},
                         {0.55, 0.3, 0.8}};
    for (int i = 0; i < 6; ++i) {
        // In cairo's downward y axis, the angles from pi to 2 pi trace the upper half circle.
        // Radii shrink by 24 per band, equal to the line width, so the bands from 430 to 310 touch
        // without gaps or overlap.
        cairo_arc(cr, 600, 560, 430 - i * 24, kPi, 2 * kPi);
        setColor(cr, bands[i], 0.75);
        cairo_set_line_width(cr, 24);
        cairo_stroke(cr);
    }
    const Rgb wall{0.92, 0.85, 0.95}, roof{0.85, 0.3, 0.45};
    // The walls end at y = 560, the height of the rainbow's centre, so castle and rainbow stand on
    // the same line. The towers are painted next and cover the wall's sides.
    cairo_rectangle(cr, 470, 330, 260, 230);
    setColor(cr, wall);
    cairo_fill(cr);
    for (double x : {440.0, 700.0}) {
        cairo_rectangle(cr, x, 260, 60, 300);
        setColor(cr, shade(wall, -0.08));
        cairo_fill(cr);
        // Each roof overhangs its tower by 10 on both sides and starts 2 below the tower's top, so
        // no gap shows between them.
        cairo_move_to(cr, x - 10, 262);
        cairo_line_to(cr, x + 30, 180);
        cairo_line_to(cr, x + 70, 262);
        cairo_close_path(cr);
        setColor(cr, roof);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 560, 332);
    cairo_line_to(cr, 600, 250);
    cairo_line_to(cr, 640, 332);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    pathRoundRect(cr, 570, 460, 60, 100, 28);
    setColor(cr, {0.5, 0.3, 0.2});
    cairo_fill(cr);
    cairo_move_to(cr, 600, 250);
    cairo_line_to(cr, 600, 200);
    cairo_set_source_rgb(cr, 0.4, 0.3, 0.25);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 600, 200);
    cairo_line_to(cr, 640, 212);
    cairo_line_to(cr, 600, 224);
    cairo_close_path(cr);
    setColor(cr, {1, 0.8, 0.2});
    cairo_fill(cr);
}

// The caller chooses the colour, and locked only adds the padlock. Its last two arguments, lift
// and swing, are 0 for a closed shackle.
void levelButton(cairo_t* cr, Rgb c, bool locked) {
    roundButton(cr, 45, 45, 40, c, false);
    // The padlock hangs at the lower right, clear of the level number.
    if (locked) iconPadlock(cr, 70, 70, 30, 0, 0);
}

// A generated avatar: a round face on a coloured disc; the variant picks colours and features.
void avatar(cairo_t* cr, int n) {
    Rgb back = balloonColour(1 + n % 8);
    static const Rgb skins[4] = {{1, 0.85, 0.7}, {0.92, 0.72, 0.55}, {0.75, 0.52, 0.35}, {0.5, 0.34, 0.22}};
    // Skin changes every eight avatars while the background changes with each one, so that pair
    // repeats after 32. Avatars 1 and 33 share both, but differ in hairline (n % 3) and hair
    // colour (n % 5).
    Rgb skin = skins[(n / 8) % 4];
    pathRoundRect(cr, 0, 0, 80, 80, 14);
    setColor(cr, shade(back, 0.3));
    cairo_fill(cr);
    cairo_arc(cr, 40, 44, 26, 0, 2 * kPi);
    fillGlossy(cr, skin, 32, 36, 34, 1.5);
    // Hair, by variant.
    cairo_arc(cr, 40, 40, 27, kPi * (1.05 + 0.05 * (n % 3)), kPi * (1.95 - 0.05 * (n % 3)));
    // Closing the arc draws a straight chord, which becomes the hairline. For n % 3 = 0 it lies at
    // about y = 36, and for 2 at about y = 28, leaving a smaller cap of hair.
    cairo_close_path(cr);
    setColor(cr, mix({0.2, 0.12, 0.05}, {0.9, 0.7, 0.2}, (n % 5) / 4.0));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 40 + side * 9, 46, 3, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_fill(cr);
    }
    // The mouth sets no colour of its own and is stroked in the near-black left over from the
    // eyes.
    cairo_arc(cr, 40, 53, 8, 0.15 * kPi, 0.85 * kPi);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void scenery(cairo_t* cr, int pageNo, int item) {
    // Page decorations: a tree, a balloon bunch or a hot-air balloon, in the page's own colours.
    Rgb c = balloonColour(1 + (pageNo * 3 + item) % 8);
    if (item == 1) {
        cairo_rectangle(cr, 52, 90, 16, 60);
        setColor(cr, {0.45, 0.3, 0.15});
        cairo_fill(cr);
        for (auto [x, y, r] : {std::tuple{60.0, 60.0, 40.0}, {36.0, 80.0, 26.0}, {84.0, 80.0, 26.0}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        }
        // All three circles are filled as one shape, so the crown gets a single highlight instead
        // of three.
        fillGlossy(cr, {0.35, 0.7, 0.3}, 50, 45, 70, 2);
    } else if (item == 2) {
        pathBalloon(cr, 60, 55, 42, 48);
        fillGlossy(cr, c, 45, 35, 70, 2);
        // The ropes start 3 inside the envelope and end 2 inside the basket. The basket is painted
        // afterwards and covers their lower ends.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, 60 + i * 14, 100);
            cairo_line_to(cr, 60 + i * 8, 124);
        }
        cairo_set_source_rgb(cr, 0.4, 0.3, 0.2);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        pathRoundRect(cr, 46, 122, 28, 22, 4);
        fillGlossy(cr, {0.7, 0.5, 0.25}, 55, 126, 30, 1.5);
    } else {
        for (int i = 0; i < 3; ++i) {
            double x = 36 + i * 24, y = 40 + (i % 2) * 16;
            pathBalloon(cr, x, y, 20, 22);
            fillGlossy(cr, balloonColour(1 + (pageNo + i * 2) % 8), x - 7, y - 8, 30, 1.5);
            cairo_move_to(cr, x, y + 23);
            cairo_line_to(cr, 60, 140);
        }
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// A friendly purple octopus peeking out of the water.
void octopus(cairo_t* cr) {
    const Rgb body{0.62, 0.38, 0.85};
    // Round caps give the tentacles blunt tips and also apply to the smile at the end, since the
    // setting stays on the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Tentacles start at y = 90, inside the area of the head, which reaches down to 107 and is
    // painted over their roots. Their tips swing 4 to the left and right in turn.
    for (int i = 0; i < 6; ++i) {
        double x = 30 + i * 20;
        cairo_move_to(cr, x, 90);
        cairo_curve_to(cr, x - 12, 110, x + 14, 122, x - 4 + (i % 2) * 8, 140);
    }
    setColor(cr, shade(body, -0.1));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 80, 62);
    cairo_scale(cr, 1, 0.9);
    cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
    cairo_restore(cr);
    fillGlossy(cr, body, 62, 38, 70, 3);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 80 + side * 18, 64, 11, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // The pupils sit 2 right of and 2 below the centres of the whites, so both eyes look the
        // same way.
        cairo_arc(cr, 82 + side * 18, 66, 5.5, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.12, 0.1, 0.2);
        cairo_fill(cr);
    }
    cairo_arc(cr, 80, 80, 10, 0.15 * kPi, 0.85 * kPi);
    cairo_set_source_rgb(cr, 0.35, 0.15, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

// The names are built from the loop counters, so changing a range changes the set of images
// produced. Pages go to the LooseMap bin, and everything else here falls to add's default,
// SheetMap.
void addMapArt(Catalogue& out) {
    for (int i = 0; i <= 23; ++i)
        add(out, fmt("l%d.jpg", i), kPageW, kPageH, [i](cairo_t* cr) { page(cr, i); }, Bin::LooseMap);
    add(out, "lend.jpg", kPageW, kPageH, endPage, Bin::LooseMap);
    add(out, "btn_level.png", 90, 90, [](cairo_t* cr) { levelButton(cr, {0.35, 0.8, 0.3}, false); });
    add(out, "btn_levels.png", 90, 90, [](cairo_t* cr) { levelButton(cr, {1, 0.45, 0.7}, false); });
    add(out, "btn_levelp.png", 90, 90, [](cairo_t* cr) { levelButton(cr, {0.6, 0.62, 0.66}, true); });
    add(out, "btn_level_avatar.png", 84, 84, [](cairo_t* cr) {
        // A stroke lies half on either side of its path, so an inset of 3 with a width of 6 puts
        // the frame's outer edge exactly on the 84-pixel border.
        pathRoundRect(cr, 3, 3, 78, 78, 16);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    add(out, "levelbg.png", 120, 120, [](cairo_t* cr) {
        cairo_arc(cr, 60, 60, 54, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    for (int i = 1; i <= 3; ++i)
        add(out, fmt("lstar%d.png", i), 34, 34, [](cairo_t* cr) {
            // The closure captures nothing, so the three star names hold identical pictures.
            pathStar(cr, 17, 18, 16, 7, 5);
            fillGlossy(cr, {1, 0.8, 0.15}, 13, 12, 20, 1.5);
        });
    add(out, "level_avatar.png", 80, 80, [](cairo_t* cr) {
        pathRoundRect(cr, 0, 0, 80, 80, 14);
        setColor(cr, {0.8, 0.84, 0.9});
        cairo_fill(cr);
        cairo_arc(cr, 40, 32, 15, 0, 2 * kPi);
        cairo_arc(cr, 40, 80, 30, kPi, 2 * kPi);
        setColor(cr, {0.55, 0.6, 0.7});
        cairo_fill(cr);
    });
    for (int n = 1; n <= 39; ++n) add(out, fmt("av%d.png", n), 80, 80, [n](cairo_t* cr) { avatar(cr, n); });
    add(out, "message.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 45, 45, 41, {1, 0.6, 0.15}, false);
        pathRoundRect(cr, 22, 30, 46, 32, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_move_to(cr, 22, 32);
        cairo_line_to(cr, 45, 50);
        cairo_line_to(cr, 68, 32);
        cairo_set_source_rgb(cr, 0.8, 0.45, 0.1);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add(out, "message_bg.png", 44, 44, [](cairo_t* cr) {
        cairo_arc(cr, 22, 22, 20, 0, 2 * kPi);
        fillGlossy(cr, {0.92, 0.2, 0.25}, 16, 15, 28, 2);
    });
    add(out, "map_path_dot.png", 18, 18, [](cairo_t* cr) {
        cairo_arc(cr, 9, 9, 7, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.95);
        // The fill keeps the path so that the same circle gets its brown rim. Half of that 2-wide
        // rim covers the edge of the fill.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.55, 0.38, 0.2, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    add(out, "map_octopus.png", 160, 150, octopus);
    for (int p = 1; p <= 5; ++p)
        for (int i = 1; i <= 3; ++i)
            add(out, fmt("p%d_%d.png", p, i), 120, 150, [p, i](cairo_t* cr) { scenery(cr, p, i); });
}

}  // namespace assetgen
