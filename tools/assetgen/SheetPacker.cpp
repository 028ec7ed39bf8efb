/*
 * Packs frames into one texture and describes their places in a property list. writeSheet() drives
 * the rest: packShelves() sorts the frames and tries growing widths, shelfHeight() lays them out
 * for one width, and the resulting positions serve both for copying the pixels and for the list.
 * The source surfaces are borrowed and must live until the copying is done.
 */
#include "tools/assetgen/SheetPacker.h"

#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

// Transparent gap between frames so that filtering never bleeds a neighbour in.
constexpr int kPad = 2;

// Fills shelves from left to right and returns the total height with padding, or -1 when a single
// frame is too wide. Positions are overwritten on each call, so the last width tried decides them.
// Three frames of 100 x 50 at width 256 land at (2,2), (104,2) and (2,54), with height 106.
int shelfHeight(std::vector<SheetFrame>& frames, int width) {
    int x = kPad, y = kPad, shelf = 0;
    for (SheetFrame& f : frames) {
        if (f.w + 2 * kPad > width) return -1;
        if (x + f.w + kPad > width) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + kPad;
        shelf = std::max(shelf, f.h);
    }
    return y + shelf + kPad;
}

}  // namespace

bool packShelves(std::vector<SheetFrame>& frames, int& width, int& height) {
    // Tall frames first, so that frames sharing a shelf waste little height. Width and then name
    // settle ties, which keeps the layout the same from run to run.
    std::sort(frames.begin(), frames.end(), [](const SheetFrame& a, const SheetFrame& b) {
        if (a.h != b.h) return a.h > b.h;
        if (a.w != b.w) return a.w > b.w;
        return a.name < b.name;
    });
    for (int w = 256; w <= kMaxSheetSide; w *= 2) {
        int h = shelfHeight(frames, w);
        if (h < 0) continue;
        if (h <= w || (w == kMaxSheetSide && h <= kMaxSheetSide)) {
            width = w;
            // Rounded up to a multiple of four: 106 becomes 108. The limit of 2048 is itself such
            // a multiple, so rounding cannot pass it.
            height = (h + 3) / 4 * 4;
            return true;
        }
    }
    return false;
}

std::string sheetPlist(const std::vector<SheetFrame>& frames, int width, int height, const std::string& textureName) {
    // Sorting pointers gives entries in name order and leaves the packed order of the frames
    // alone.
    std::vector<const SheetFrame*> byName;
    for (const SheetFrame& f : frames) byName.push_back(&f);
    std::sort(byName.begin(), byName.end(), [](const SheetFrame* a, const SheetFrame* b) { return a->name < b->name; });
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    s += "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    char buf[256];
    for (const SheetFrame* f : byName) {
        s += "\t\t<key>" + f->name + "</key>\n\t\t<dict>\n";
        std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", f->x, f->y, f->w, f->h);
        s += std::string("\t\t\t<key>frame</key>\n\t\t\t<string>") + buf + "</string>\n";
        // Frames are stored untrimmed, so the offset is zero and sourceSize repeats the frame
        // size.
        s += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        s += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        std::snprintf(buf, sizeof buf, "{%d,%d}", f->w, f->h);
        s += std::string("\t\t\t<key>sourceSize</key>\n\t\t\t<string>") + buf + "</string>\n";
        s += "\t\t</dict>\n";
    }
    s += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    s += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    s += "\t\t<key>textureFileName</key>\n\t\t<string>" + textureName + "</string>\n";
    std::snprintf(buf, sizeof buf, "{%d,%d}", width, height);
    s += std::string("\t\t<key>size</key>\n\t\t<string>") + buf + "</string>\n";
    s += "\t</dict>\n</dict>\n</plist>\n";
    return s;
}

// The frames are taken by value because packing reorders and moves them.
bool writeSheet(const std::string& dir, const std::string& base, std::vector<SheetFrame> frames) {
    int width = 0, height = 0;
    if (!packShelves(frames, width, height)) {
        std::fprintf(stderr, "kelvara-assetgen: the frames of %s do not fit into %d x %d\n", base.c_str(), kMaxSheetSide,
                     kMaxSheetSide);
        return false;
    }
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(sheet.get());
    // SOURCE copies colour and alpha as they are instead of blending them; the gaps between the
    // rectangles keep the transparency of the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const SheetFrame& f : frames) {
        cairo_set_source_surface(cr, f.surface, f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    if (!writePng(sheet.get(), dir + "/" + base + ".png")) return false;
    std::ofstream plist(dir + "/" + base + ".plist", std::ios::binary);
    plist << sheetPlist(frames, width, height, base + ".png");
    if (!plist) {
        std::fprintf(stderr, "kelvara-assetgen: cannot write %s/%s.plist\n", dir.c_str(), base.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
