#pragma once
// Readers for the generated files, written independently of the generator: sprite-sheet property
// lists, BMFont text files and PNG headers.
#include <map>
#include <string>
#include <vector>

namespace kelvara::test {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetFile {
    bool ok = false;  // parsed and has frames and metadata
    std::string error;
    std::string texture;
    int width = 0, height = 0;
    struct Frame {
        Box frame;
        std::string offset;
        bool rotated = false;
        int sourceW = 0, sourceH = 0;
    };
    std::map<std::string, Frame> frames;
};

SheetFile readSheet(const std::string& plistPath);

struct FontFile {
    bool ok = false;
    std::string error;
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, declaredChars = 0;
    std::string pageFile;
    std::map<unsigned, Box> chars;
};

FontFile readFont(const std::string& fntPath);

// Width and height from a PNG's header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& width, int& height);
// The first n bytes of a file (fewer when it is shorter).
std::string fileHead(const std::string& path, size_t n);
// Every regular file under dir, as paths relative to it.
std::vector<std::string> filesUnder(const std::string& dir);

}  // namespace kelvara::test
