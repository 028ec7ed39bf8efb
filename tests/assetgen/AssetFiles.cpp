/*
 * Reads game asset files back so that tests can look at their contents: sprite sheet plists,
 * bitmap font descriptions in text form, PNG sizes and lists of files. readSheet and readFont put
 * a reason for refusal into the struct they return, so a caller looks at its ok flag before the
 * rest. pngSize works on the first bytes that fileHead delivers. Nothing is kept between calls.
 */
#include "tests/assetgen/AssetFiles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvara::test {

namespace fs = std::filesystem;

namespace {

// The value element that follows <key>name</key> in a plist dict.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // A plist dict holds keys and values as alternating siblings, so the value is the element
    // right after its key. A missing key gives an empty node, whose name and text are empty
    // strings, so callers can chain on the result and let their own comparison fail.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == name) return key.next_sibling();
    return {};
}

}  // namespace

SheetFile readSheet(const std::string& plistPath) {
    SheetFile sheet;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(plistPath.c_str());
    if (!parsed) {
        sheet.error = std::string("XML: ") + parsed.description();
        return sheet;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node metadata = valueOf(root, "metadata");
    if (std::string(frames.name()) != "dict" || std::string(metadata.name()) != "dict") {
        sheet.error = "no frames or metadata dict";
        return sheet;
    }
    if (std::string(valueOf(metadata, "format").text().get()) != "2") {
        sheet.error = "format is not 2";
        return sheet;
    }
    sheet.texture = valueOf(metadata, "textureFileName").text().get();
    // sscanf returns how many numbers it filled, so a missing or broken text fails the comparison
    // like a short one does.
    if (std::sscanf(valueOf(metadata, "size").text().get(), "{%d,%d}", &sheet.width, &sheet.height) != 2) {
        sheet.error = "bad metadata size";
        return sheet;
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node d = key.next_sibling();
        SheetFile::Frame f;
        Box& b = f.frame;
        // A frame text such as {{2,4},{30,20}} gives x 2, y 4, width 30 and height 20. One bad
        // frame refuses the whole sheet and is named in the error.
        if (std::string(d.name()) != "dict" ||
            std::sscanf(valueOf(d, "frame").text().get(), "{{%d,%d},{%d,%d}}", &b.x, &b.y, &b.w, &b.h) != 4 ||
            std::sscanf(valueOf(d, "sourceSize").text().get(), "{%d,%d}", &f.sourceW, &f.sourceH) != 2) {
            sheet.error = std::string("bad frame ") + key.text().get();
            return sheet;
        }
        f.offset = valueOf(d, "offset").text().get();
        // A plist writes a boolean as an empty element called true or false, so the element's name
        // is the value and its text says nothing.
        f.rotated = std::string(valueOf(d, "rotated").name()) == "true";
        // emplace leaves an existing entry alone and reports it, which is how a name used twice is
        // noticed.
        if (!sheet.frames.emplace(key.text().get(), f).second) {
            sheet.error = std::string("frame twice: ") + key.text().get();
            return sheet;
        }
    }
    sheet.ok = !sheet.frames.empty();
    if (!sheet.ok) sheet.error = "no frames";
    return sheet;
}

FontFile readFont(const std::string& fntPath) {
    FontFile font;
    std::ifstream in(fntPath);
    if (!in) {
        font.error = "cannot open";
        return font;
    }
    std::string line;
    bool info = false, common = false;
    // The leading space and the equals sign keep a name from matching inside a longer one, so x
    // does not find xoffset. A quoted value runs to its closing quote and may contain spaces. An
    // unquoted one ends at the next space or, since substr stops there, at the end of the line.
    auto field = [](const std::string& l, const std::string& name) -> std::string {
        std::string key = " " + name + "=";
        size_t p = l.find(key);
        if (p == std::string::npos) return "";
        p += key.size();
        if (l[p] == '"') return l.substr(p + 1, l.find('"', p + 1) - p - 1);
        return l.substr(p, l.find(' ', p) - p);
    };
    while (std::getline(in, line)) {
        std::string tag = line.substr(0, line.find(' '));
        if (tag == "info") {
            info = !field(line, "face").empty() && !field(line, "size").empty();
        } else if (tag == "common") {
            common = true;
            // A field that is not there arrives as an empty text and becomes 0, which the final
            // check refuses for lineHeight and base.
            font.lineHeight = std::atoi(field(line, "lineHeight").c_str());
            font.base = std::atoi(field(line, "base").c_str());
            font.scaleW = std::atoi(field(line, "scaleW").c_str());
            font.scaleH = std::atoi(field(line, "scaleH").c_str());
            font.pages = std::atoi(field(line, "pages").c_str());
        } else if (tag == "page") {
            font.pageFile = field(line, "file");
        } else if (tag == "chars") {
            font.declaredChars = std::atoi(field(line, "count").c_str());
        } else if (tag == "char") {
            Box b{std::atoi(field(line, "x").c_str()), std::atoi(field(line, "y").c_str()),
                  std::atoi(field(line, "width").c_str()), std::atoi(field(line, "height").c_str())};
            // A repeated id replaces the earlier box, so the map can hold fewer entries than the
            // file has char lines.
            font.chars[unsigned(std::stoul(field(line, "id")))] = b;
        }
    }
    font.ok = info && common && !font.pageFile.empty() && font.lineHeight > 0 && font.base > 0;
    if (!font.ok) font.error = "missing info, common or page line";
    return font;
}

bool pngSize(const std::string& path, int& width, int& height) {
    std::string head = fileHead(path, 24);
    // A PNG starts with an 8-byte signature, then the IHDR chunk with its length at 8, its type at
    // 12, the width at 16 and the height at 20, so 24 bytes are enough.
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || head.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers have their highest byte first: 00 00 05 00 is 1280. Without the unsigned casts a
    // byte from 0x80 up could turn negative and spoil the bits above it.
    auto be32 = [&](size_t at) {
        return int((unsigned char)head[at]) << 24 | int((unsigned char)head[at + 1]) << 16 |
               int((unsigned char)head[at + 2]) << 8 | int((unsigned char)head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

std::string fileHead(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), std::streamsize(n));
    // Cuts the text to the bytes really read, so a short file gives a shorter text and one that
    // cannot be opened gives an empty one.
    s.resize(size_t(in.gcount()));
    return s;
}

std::vector<std::string> filesUnder(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).generic_string());
    // The iterator promises no order, so the sorting makes lists comparable. The paths are
    // relative to the folder and use forward slashes on every platform.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace kelvara::test
