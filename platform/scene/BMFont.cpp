/*
 * Turns the text description of a bitmap font into tables of glyphs, kernings and page textures,
 * and keeps the parsed fonts in a cache shared by the whole process. A request resolves the name
 * to a full path, looks for that path in the cache, and otherwise reads and parses the file. Only
 * a font that parsed is cached, so a refused one is read again at the next request. Parsing splits
 * each line into a tag and its values and passes over tags it does not know.
 */
#include "platform/scene/BMFont.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/FileUtils.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Page ids come from the file and set the size of the page table, so this bounds its growth.
constexpr int kMaxPages = 64;

std::unordered_map<std::string, RefPtr<BMFont>>& fontCache() {
    static std::unordered_map<std::string, RefPtr<BMFont>> cache;
    return cache;
}

// One line of the format: a tag, then key=value pairs; values may be quoted and hold blanks.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
    // A missing key and a value that is no number both read as 0, so callers cannot tell them from
    // a written 0.
    float number(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? 0.f : std::strtof(it->second.c_str(), nullptr);
    }
    int integer(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : int(std::strtol(it->second.c_str(), nullptr, 10));
    }
    std::string text(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// The line: info face="My Font" size=12 gives the tag "info" and the values face = My Font and
// size = 12. A blank line gives an empty tag, which the parser passes over.
FntLine splitLine(const std::string& line) {
    FntLine out;
    size_t i = 0, n = line.size();
    auto skipBlanks = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipBlanks();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    for (;;) {
        skipBlanks();
        if (i >= n) break;
        std::string key, value;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                // Steps over the closing quote; a value that is never closed runs to the end of
                // the line.
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        // A word without "=" is kept with an empty value, and a repeated key keeps its last one.
        out.values[key] = value;
    }
    return out;
}

// Page pictures are named relative to the font's folder and must stay inside it: no absolute
// path, and no ".." that climbs out once the name is normalised.
bool staysInFolder(const std::string& file) {
    // Normalising first lets harmless detours through: "a/../b.png" becomes "b.png" and is
    // accepted, while "a/../../b.png" becomes "../b.png" and is refused. An empty name is refused
    // too.
    const fs::path p = fs::path(file).lexically_normal();
    return !p.empty() && p.is_relative() && *p.begin() != "..";
}

// The first character fills the upper 32 bits, so order counts: the pair A, V has another key than
// V, A.
uint64_t pairKey(char32_t a, char32_t b) { return (uint64_t(a) << 32) | uint64_t(b); }

}  // namespace

RefPtr<BMFont> BMFont::get(const std::string& fntFile) {
    bool firstMiss = false;
    std::string full = FileUtils::getInstance().fullPathForAsset(fntFile, &firstMiss);
    if (full.empty()) {
        if (firstMiss) KERROR("bitmap font not found: \"%s\" (not reported again)", fntFile.c_str());
        return nullptr;
    }
    auto& cache = fontCache();
    // The key is the resolved path, so two names that lead to the same file share one font.
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    std::string text, error;
    if (!readWholeFile(full, text)) {
        KERROR("bitmap font %s cannot be read", full.c_str());
        return nullptr;
    }
    RefPtr<BMFont> font = parse(text, fs::path(full).parent_path().string(), error);
    if (!font) {
        KERROR("bitmap font %s refused: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    cache[full] = font;
    return font;
}

// Drops only the cache's own references; a font someone still holds lives on, and the next get
// parses the file anew.
void BMFont::purgeCache() { fontCache().clear(); }

RefPtr<BMFont> BMFont::parse(const std::string& text, const std::string& folder, std::string& error) {
    RefPtr<BMFont> font = makeRef<BMFont>();
    bool sawCommon = false;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        FntLine line = splitLine(raw);
        if (line.tag == "info") {
            font->face_ = line.text("face");
        } else if (line.tag == "common") {
            sawCommon = true;
            font->lineHeight_ = line.number("lineHeight");
            font->base_ = line.number("base");
            int pages = line.integer("pages");
            if (pages < 0 || pages > kMaxPages) {
                error = "unsupported page count " + std::to_string(pages);
                return nullptr;
            }
            font->pages_.resize(size_t(pages));
        } else if (line.tag == "page") {
            int id = line.integer("id");
            if (id < 0 || id >= kMaxPages) {
                error = "unsupported page id " + std::to_string(id);
                return nullptr;
            }
            // An id beyond the declared count extends the table: with pages=1, a page line with
            // id=2 makes three slots, and those without a picture stay empty.
            if (size_t(id) >= font->pages_.size()) font->pages_.resize(size_t(id) + 1);
            std::string file = line.text("file");
            if (!staysInFolder(file)) {
                error = "page picture \"" + file + "\" is outside the font's folder";
                return nullptr;
            }
            fs::path picture = fs::path(folder) / file;
            // A missing picture is logged but does not refuse the font: its metrics still serve,
            // and getPage gives null for that page.
            if (FileUtils::getInstance().fullPathForFilename(picture.string()).empty())
                KERROR("bitmap font %s: page picture %s not found", font->face_.c_str(), picture.string().c_str());
            else
                font->pages_[size_t(id)] = TextureCache::getInstance().addImage(picture.string());
        } else if (line.tag == "char") {
            GlyphMetrics g;
            g.textureRect = Rect(line.number("x"), line.number("y"), line.number("width"), line.number("height"));
            g.width = g.textureRect.size.width;
            g.height = g.textureRect.size.height;
            g.xOffset = line.number("xoffset");
            g.yOffset = line.number("yoffset");
            g.advance = line.number("xadvance");
            g.page = line.integer("page");
            int id = line.integer("id");
            // A negative id or size drops this glyph alone, not the font. The page number is not
            // checked here, as getPage answers null for one outside the table.
            if (id < 0 || g.width < 0 || g.height < 0) continue;
            font->glyphs_[char32_t(id)] = g;
        } else if (line.tag == "kerning") {
            font->kernings_[pairKey(char32_t(line.integer("first")), char32_t(line.integer("second")))] = line.number("amount");
        }
    }
    // The height is tested too because a "common" line without one reads as 0.
    if (!sawCommon || font->lineHeight_ <= 0) {
        error = "no \"common\" line with a line height";
        return nullptr;
    }
    if (font->glyphs_.empty()) {
        error = "no glyphs";
        return nullptr;
    }
    return font;
}

bool BMFont::getGlyph(char32_t c, GlyphMetrics& out) const {
    // For a character the font lacks, `out` is left as it was.
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) return false;
    out = it->second;
    return true;
}

float BMFont::getKerning(char32_t first, char32_t second) const {
    auto it = kernings_.find(pairKey(first, second));
    // A pair the file does not list needs no adjustment, hence 0.
    return it == kernings_.end() ? 0.f : it->second;
}

Texture* BMFont::getPage(int i) const {
    // The font keeps the reference; the caller only borrows the pointer.
    return i >= 0 && size_t(i) < pages_.size() ? pages_[size_t(i)].get() : nullptr;
}

}  // namespace platform
