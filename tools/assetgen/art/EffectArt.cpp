// Effects and markers: wood, iron and bomb flip-books, the line streaks, the shine, bounce and
// highlight rings, the flying key and helium, selection and hint markers, the shuffle spiral and the
// particle textures.
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The pattern goes straight to snprintf, so it must hold exactly one int conversion: "w%d.png"
// with 3 gives "w3.png". A result longer than 63 characters is cut, not overflowed.
std::string fmt(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

// Only stores the entry; draw is not called here. A callback must therefore hold by value whatever
// it needs, since the locals of the registering function may be gone when it runs.
void add(Catalogue& out, std::string name, double w, double h, std::function<void(cairo_t*)> draw,
         Bin bin = Bin::Sheet1) {
    out.push_back({std::move(name), w, h, bin, std::move(draw)});
}

// One flying piece. The angle is in radians; speed and size are factors that the callers multiply
// onto a travel distance and a base size, so the same set serves pictures of different dimensions.
struct Debris {
    double angle, speed, spin, size, shade;
};

// Builds the pieces from a new generator on each call. All frames of one flip-book pass the same
// seed and count, which lets a piece keep its course from frame to frame. The values are drawn in
// field order, so reordering the fields or adding a draw changes the finished pictures.
std::vector<Debris> debris(uint64_t seed, int count) {
    Noise rng(seed);
    std::vector<Debris> d;
    // Piece i starts at its own sector of 2 * pi / count, and the jitter is scaled to half a
    // sector. With 10 pieces the sectors begin 36 degrees apart, so the burst stays spread round
    // the circle.
    for (int i = 0; i < count; ++i)
        d.push_back({(i + 0.5 * rng.uniform()) * 2 * kPi / count, 0.75 + 0.25 * rng.uniform(), 4 * rng.uniform(),
                     0.8 + 0.3 * rng.uniform(), 0.15 * rng.uniform()});
    return d;
}

// Splinters or shards flying out of the centre and falling; t in 0..1.
void burstPieces(cairo_t* cr, double size, double t, uint64_t seed, Rgb colour, bool metal) {
    double c = size / 2;
    // The fade starts slowly: 0.75 at t = 0.5, then 0 at t = 1, so the pieces are fully
    // transparent in the last frame.
    double alpha = 1 - t * t;
    if (t < 0.35) {
        // The first frames carry a flash or a dust puff.
        double u = t / 0.35;
        // While u goes from 0 to 1 the glow widens from 0.2 to 0.45 of the size and its strength
        // drops from 0.8 to 0, so it is already gone when the branch stops applying.
        glow(cr, c, c, size * (0.2 + 0.25 * u), metal ? Rgb{1, 1, 0.85} : shade(colour, 0.4), 0.8 * (1 - u));
    }
    for (const Debris& d : debris(seed, metal ? 9 : 10)) {
        // Eases out: at t = 0.5 the factor is 0.75, so three quarters of the way is covered in the
        // first half. The t * t term on y below adds the fall, as y grows downwards.
        double dist = size * 0.42 * d.speed * (1 - (1 - t) * (1 - t));
        double x = c + std::cos(d.angle) * dist, y = c + std::sin(d.angle) * dist + size * 0.25 * t * t;
        // Each piece is built around the origin in its own rotated frame. The restore has to come
        // before the sparks, which use x and y in picture coordinates.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, d.angle + d.spin * t * 3);
        double s = size * 0.1 * d.size * (1 - 0.3 * t);
        if (metal) {
            cairo_move_to(cr, -s, -s * 0.5);
            cairo_line_to(cr, s, -s * 0.2);
            cairo_line_to(cr, -s * 0.2, s * 0.7);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, -s * 1.2, -s * 0.3, s * 2.4, s * 0.6);
        }
        setColor(cr, shade(colour, d.shade), alpha);
        // The path is kept so that the same outline can be stroked in the darker shade.
        cairo_fill_preserve(cr);
        setColor(cr, shade(colour, -0.5), alpha);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
        if (metal && t < 0.6) {
            // Sparks trail the shards.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - std::cos(d.angle) * size * 0.08, y - std::sin(d.angle) * size * 0.08);
            // Reaches 0 at t = 0.6, exactly where the condition stops the sparks, so they fade
            // instead of vanishing abruptly. Change both numbers together.
            cairo_set_source_rgba(cr, 1, 0.85, 0.3, 1 - t / 0.6);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

// Paints one frame from back to front: ring, puffs, central glow, embers. The piece seeds are
// fixed inside, so t is the only thing that differs between frames of the same size.
void explosion(cairo_t* cr, double size, double t) {
    double c = size / 2;
    double grow = 1 - (1 - t) * (1 - t);
    // Shock ring.
    cairo_arc(cr, c, c, size * (0.12 + 0.36 * grow), 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.8 * (1 - t));
    cairo_set_line_width(cr, size * 0.035 * (1 - t) + 0.5);
    cairo_stroke(cr);
    // Fireball of overlapping puffs that turn from yellow through orange to grey smoke.
    double fire = std::max(0.0, 1 - t * 1.15);
    // Opaque up to t = 0.7, then linear to 0: t = 0.85 gives 0.5.
    double alpha = t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3;
    Rgb outer = mix({0.5, 0.45, 0.45}, {1, 0.4, 0.08}, fire), inner = mix({0.72, 0.68, 0.65}, {1, 0.92, 0.35}, fire);
    std::vector<Debris> puffs = debris(33, 9);
    // Zero speed keeps it on the centre line, and being last in the list it is painted over the
    // other puffs.
    puffs.push_back({0, 0, 0, 1.1, 0});  // the core
    for (const Debris& d : puffs) {
        double dist = size * 0.12 * grow * d.speed;
        // The subtracted term makes the smoke drift upwards as t grows.
        double x = c + std::cos(d.angle) * dist, y = c + std::sin(d.angle) * dist - size * 0.05 * t;
        double r = size * (0.07 + 0.13 * grow) * d.size;
        // The small inner circle is shifted up and left, which puts the bright spot off centre.
        // The radius r cannot reach zero, because 0.07 of the size is added even at t = 0.
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, alpha * 0.85);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this releases the one from the
        // create call, which would otherwise leak for each puff.
        cairo_pattern_destroy(g);
    }
    glow(cr, c, c, size * 0.2 * (1 - t), {1, 1, 0.85}, fire);
    // Flying embers.
    for (const Debris& d : debris(77, 12)) {
        double dist = size * 0.45 * d.speed * grow;
        double x = c + std::cos(d.angle) * dist, y = c + std::sin(d.angle) * dist;
        cairo_arc(cr, x, y, size * 0.02 * (1 - t) + 0.5, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 0.8, 0.3, 1 - t);
        cairo_fill(cr);
    }
}

// A soft streak of light across the picture; horizontal, white core, warm edges.
void streak(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Stretches a unit circle to the picture's half width and half height, so one round gradient
    // becomes an ellipse that fills any w by h. The last stop has alpha 0 at radius 1, leaving no
    // hard rim.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.97, 0.75, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.8, 0.35, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.2, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void shine(cairo_t* cr) {
    double c = 48;
    glow(cr, c, c, 40, {1, 0.95, 0.7}, 0.7);
    pathStar(cr, c, c, 46, 7, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.95);
    cairo_fill(cr);
    // The smaller star is turned by 45 degrees so that its four points fall between those of the
    // large one.
    pathStar(cr, c, c, 26, 5, 4, kPi / 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

// Fakes a soft edge with four strokes on one circle, widest and faintest first. With width 3 they
// are 6, 4.5, 3 and 1.5 wide at alpha 0.18, 0.36, 0.54 and 0.72, so the colour builds up towards
// the middle.
void ring(cairo_t* cr, double size, double radius, double width, Rgb c) {
    for (int i = 4; i >= 1; --i) {
        cairo_arc(cr, size / 2, size / 2, radius, 0, 2 * kPi);
        setColor(cr, c, 0.18 * (5 - i));
        cairo_set_line_width(cr, width * i / 2);
        cairo_stroke(cr);
    }
}

void roundedGlowOutline(cairo_t* cr, double size, Rgb c, double width) {
    for (int i = 4; i >= 1; --i) {
        // The path is rebuilt on each pass because cairo_stroke clears it. The inset of 5 leaves
        // room for the widest stroke: width 4 gives a stroke of 8, which reaches 4 outwards.
        pathRoundRect(cr, 5, 5, size - 10, size - 10, 14);
        setColor(cr, c, 0.2 * (5 - i));
        cairo_set_line_width(cr, width * i / 2);
        cairo_stroke(cr);
    }
}

void selectionMarker(cairo_t* cr) {
    Rgb gold{1, 0.85, 0.25};
    roundedGlowOutline(cr, kCell, gold, 3);
    // Corner brackets.
    double a = 3, b = kCell - 3, l = 16;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, a, a + l);
    cairo_line_to(cr, a, a);
    cairo_line_to(cr, a + l, a);
    cairo_move_to(cr, b - l, a);
    cairo_line_to(cr, b, a);
    cairo_line_to(cr, b, a + l);
    cairo_move_to(cr, b, b - l);
    cairo_line_to(cr, b, b);
    cairo_line_to(cr, b - l, b);
    cairo_move_to(cr, a + l, b);
    cairo_line_to(cr, a, b);
    cairo_line_to(cr, a, b - l);
    setColor(cr, shade(gold, -0.4));
    cairo_set_line_width(cr, 6);
    // The path is kept for a second, narrower stroke, which leaves a dark rim of 1.5 on either
    // side of the light line.
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 0.85});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void spiral(cairo_t* cr, double size) {
    double c = size / 2;
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        // Runs to 120 inclusive so that u reaches 1. Each arm makes 1.3 turns, and its first
        // line_to acts as a move_to because the path is empty.
        for (int i = 0; i <= 120; ++i) {
            double u = i / 120.0;
            double a = arm * 2 * kPi / 3 + u * 2.6 * kPi;
            double r = c * (0.06 + 0.9 * u);
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.55);
        cairo_set_line_width(cr, size * 0.07);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, size * 0.025);
        cairo_stroke(cr);
    }
    glow(cr, c, c, c * 0.35, {1, 1, 1}, 0.8);
}

void heliumPuff(cairo_t* cr) {
    Rgb sky{0.6, 0.85, 1};
    // The first pass fills the three circles 1.5 larger in a dark shade, the second covers them at
    // their true radius. What remains is an outline round the whole cloud, with no lines where the
    // circles overlap.
    for (double grow : {1.5, 0.0}) {
        for (auto [x, y, r] : {std::tuple{20.0, 30.0, 13.0}, {36.0, 24.0, 15.0}, {30.0, 36.0, 14.0}}) {
            // Without a new sub-path, cairo_arc would join each circle to the previous one with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r + grow, 0, 2 * kPi);
        }
        if (grow > 0) {
            setColor(cr, shade(sky, -0.5));
            cairo_fill(cr);
        } else {
            fillGlossy(cr, sky, 22, 20, 30, 0);
        }
    }
    outlinedText(cr, "He", 28, 30, 17, {1, 1, 1}, {0.15, 0.4, 0.7}, 3);
}

}  // namespace

// Registers the pictures; the drawing stays in the stored callbacks. The flip-book loops capture k
// by value, so each entry keeps its own frame number.
void addEffectArt(Catalogue& out) {
    const double fx = kCell * 2, boom = kCell * 3;
    // Frames count from 1, so t is (k - 1) / 18.0, from exactly 0 to 1. The divisor is the frame
    // count less one and must change with the loop bound; the 14 and 25 frame loops follow the
    // same rule.
    for (int k = 1; k <= 19; ++k)
        add(out, fmt("w%d.png", k), fx, fx,
            [k](cairo_t* cr) { burstPieces(cr, kCell * 2, (k - 1) / 18.0, 5, {0.78, 0.52, 0.26}, false); },
            Bin::Sheet2);
    for (int k = 1; k <= 14; ++k)
        add(out, fmt("ir%d.png", k), fx, fx,
            [k](cairo_t* cr) { burstPieces(cr, kCell * 2, (k - 1) / 13.0, 9, {0.7, 0.74, 0.8}, true); },
            Bin::Sheet2);
    for (int k = 1; k <= 25; ++k)
        add(out, fmt("ba%d.png", k), boom, boom, [k](cairo_t* cr) { explosion(cr, kCell * 3, (k - 1) / 24.0); },
            Bin::Sheet2);
    add(out, "li0.png", kCell, kCell * 0.6, [](cairo_t* cr) { streak(cr, kCell, kCell * 0.6); });
    add(out, "li0x2.png", kCell, kCell * 1.8, [](cairo_t* cr) { streak(cr, kCell, kCell * 1.8); });
    add(out, "shine.png", 96, 96, shine);
    add(out, "bounce.png", kCell, kCell, [](cairo_t* cr) { ring(cr, kCell, kCell * 0.4, 3, {1, 1, 1}); });
    add(out, "seqbounce.png", kCell, kCell,
        [](cairo_t* cr) { roundedGlowOutline(cr, kCell, {1, 0.95, 0.6}, 4); });
    add(out, "key.png", 56, 56, [](cairo_t* cr) { iconKey(cr, 28, 28, 52, 0.5); });
    add(out, "helium.png", 56, 56, heliumPuff);
    // Draws nothing, so this entry adds no marks to its one-pixel picture.
    add(out, "nullpx1.png", 1, 1, [](cairo_t*) {});
    add(out, "bbgc.png", kCell, kCell, selectionMarker);
    add(out, "objectselect.png", kCell, kCell, [](cairo_t* cr) { roundedGlowOutline(cr, kCell, {1, 1, 1}, 3.5); });
    add(out, "sprial.png", 320, 320, [](cairo_t* cr) { spiral(cr, 320); }, Bin::Sheet2);

    // Particle textures: white, the descriptions tint them.
    add(out, "particle_star.png", 32, 32, [](cairo_t* cr) {
        pathStar(cr, 16, 16, 15, 6.5, 5);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }, Bin::LoosePictures);
    add(out, "particle_dot.png", 32, 32, [](cairo_t* cr) { glow(cr, 16, 16, 16, {1, 1, 1}, 1); }, Bin::LoosePictures);
    add(out, "particle_confetti.png", 24, 14, [](cairo_t* cr) {
        pathRoundRect(cr, 1, 1, 22, 12, 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }, Bin::LoosePictures);
    add(out, "particle_smoke.png", 64, 64, [](cairo_t* cr) { glow(cr, 32, 32, 32, {1, 1, 1}, 0.6); },
        Bin::LoosePictures);
    add(out, "particle_snow.png", 24, 24, [](cairo_t* cr) {
        glow(cr, 12, 12, 12, {1, 1, 1}, 0.9);
        // Three lines through the centre, 60 degrees apart, give the flake its six arms; they are
        // collected in one path and stroked together.
        for (int i = 0; i < 3; ++i) {
            double a = i * kPi / 3;
            cairo_move_to(cr, 12 - 9 * std::cos(a), 12 - 9 * std::sin(a));
            cairo_line_to(cr, 12 + 9 * std::cos(a), 12 + 9 * std::sin(a));
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }, Bin::LoosePictures);
}

}  // namespace assetgen
