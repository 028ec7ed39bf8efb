#pragma once
// Drawing vocabulary shared by every picture: colours, glossy shapes, marks and outlined text.
// All coordinates are design pixels of the 1280X720 class; the rasteriser scales the context.
#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

// Mixes towards white (t > 0) or black (t < 0) by |t|.
Rgb shade(Rgb c, double t);
Rgb mix(Rgb a, Rgb b, double t);
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path helpers (they only build the path).
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void pathHeart(cairo_t* cr, double cx, double cy, double size);
void pathBalloon(cairo_t* cr, double cx, double cy, double rx, double ry);

// A glossy body: the current path filled with a lit radial gradient, a dark rim and a highlight.
// (lx, ly) is the light centre; r the gradient radius.
void fillGlossy(cairo_t* cr, Rgb base, double lx, double ly, double r, double rimWidth);
// A specular highlight ellipse.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha);
// A soft radial glow.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A rounded panel with a vertical gradient, a lighter inner bevel and a darker border.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb top, Rgb bottom, Rgb border,
           double borderWidth);
// A pill button in a colour; pressed buttons are darker and have no top shine.
void pillButton(cairo_t* cr, double w, double h, Rgb c, bool pressed);
// A round button with a face colour (icons are drawn on top by the caller).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb c, bool pressed);

// Text in DejaVu Sans Bold, centred on (cx, cy), filled and outlined.
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb stroke,
                  double strokeWidth);

// Icons used on several pictures, drawn centred on (cx, cy) with a nominal size.
void iconCoin(cairo_t* cr, double cx, double cy, double r);
void iconHeart(cairo_t* cr, double cx, double cy, double size, Rgb c);
void iconKey(cairo_t* cr, double cx, double cy, double size, double angle);
void iconPadlock(cairo_t* cr, double cx, double cy, double size, double shackleLift, double shackleTurn);
void iconTick(cairo_t* cr, double cx, double cy, double size, Rgb c);
void iconCross(cairo_t* cr, double cx, double cy, double size, Rgb c);
void iconPlus(cairo_t* cr, double cx, double cy, double size, Rgb c);
void iconClock(cairo_t* cr, double cx, double cy, double r);
void iconRocket(cairo_t* cr, double cx, double cy, double length, double width, Rgb body, double angle);

}  // namespace assetgen
