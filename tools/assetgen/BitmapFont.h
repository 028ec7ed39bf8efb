#pragma once
// The bitmap fonts of the interface, in BMFont text format with one PNG page each, rendered from
// DejaVu Sans Bold at 40 pixels: printable ASCII plus the typographic quotes and the ellipsis.
#include <string>
#include <vector>

namespace assetgen {

struct FontStyle {
    const char* name;  // file name without extension, e.g. "fnt_sblue_40"
    double fill[3];
    double outline[3];
    double outlineWidth;  // 0: no outline
};

// The seven fonts the game names.
const std::vector<FontStyle>& fontStyles();
// The characters every font holds, as code points.
const std::vector<unsigned>& fontCharacters();

// Writes "<folder>/<name>.fnt" and "<folder>/<name>.png" for every style under outDir; appends the
// relative paths to `written`.
bool writeBitmapFonts(const std::string& outDir, const std::string& folder, std::vector<std::string>& written);

}  // namespace assetgen
