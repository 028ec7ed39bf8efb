#pragma once
// The whole asset tree of the game, generated into one folder:
//   480X320_KT/ and 1280X720_KT/   the four game sheets "<class>_1" … "<class>_4" (.plist + .png)
//   480X320_M/  and 1280X720_M/    the map sheet "<class>_Map" and the map pages ("l%d.jpg", "lend.jpg")
//   480X320_P/  and 1280X720_P/    loose pictures opened by file name, particle descriptions and their textures
//   fonts/                         BMFont text fonts with their pages (shared by both classes)
//   sound/                         effects (.mp3) and the two tracks (.mp3 and .ogg)
//   manifest.txt                   every file written by the run, one relative path a line, sorted
// The folders follow the game's search order per class ("<class>_KT", "<class>_M", "<class>_P",
// "levels", "fonts", "sound"); pictures of the 480X320 class are drawn at half the size.
#include <string>
#include <vector>

namespace assetgen {

struct GenerateOptions {
    bool pictures = true;
    bool fonts = true;
    bool sounds = true;
    bool particles = true;
    unsigned threads = 4;
};

struct SizeClass {
    const char* prefix;
    double scale;
};
// "480X320" at 0.5 and "1280X720" at 1.0.
const std::vector<SizeClass>& sizeClasses();

// Writes the selected parts under outDir and the manifest; false (after messages on stderr) when
// anything could not be made.
bool generateAssets(const std::string& outDir, const GenerateOptions& options);

}  // namespace assetgen
