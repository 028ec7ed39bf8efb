/*
 * Reads sprite sheets from property lists into one table of frames by name and keeps, for each
 * sheet, the list of names and frames it put there. Loading runs from the parsed file to its
 * texture and then frame by frame through parsing and a bounds check, so one bad entry costs only
 * itself. The table owns the frames; the sheet lists hold bare pointers that serve only for
 * comparison, to tell whether a name still shows the sheet's own frame. Removing or registering a
 * single frame drops the sheets that are no longer whole, which lets them be loaded again.
 */
#include "platform/scene/SpriteFrameCache.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/scene/PropertyList.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/FileUtils.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Reads exactly `count` numbers from a string such as "{{1,2},{3,4}}"; false when it holds
// another number of them or anything but braces, commas, blanks and numbers.
bool readNumbers(const std::string& text, size_t count, float* out) {
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '{' || c == '}' || c == ',' || std::isspace(c)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // Stops at text that is no number and at one number too many, so `out` is never written
        // past `count`.
        if (end == p || found == count) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

bool readRect(const PlistValue& v, Rect& r) {
    float n[4];
    if (!readNumbers(v.asString(), 4, n)) return false;
    r = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPoint(const PlistValue& v, Vec2& p) {
    float n[2];
    if (!readNumbers(v.asString(), 2, n)) return false;
    p = Vec2(n[0], n[1]);
    return true;
}

bool readSize(const PlistValue& v, Size& s) {
    Vec2 p;
    if (!readPoint(v, p)) return false;
    s = Size(p.x, p.y);
    return true;
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// The two key sets sheet tools write: "frame"/"offset"/"rotated"/"sourceSize" and the older
// "textureRect"/"spriteOffset"/"textureRotated"/"spriteSourceSize".
bool readFrame(const PlistValue& d, FrameFields& f, std::string& error) {
    const char *rectKey, *offsetKey, *rotatedKey, *sizeKey;
    // The rectangle's key decides which set the other three come from; the sets are not mixed, and
    // "frame" wins when both are present.
    if (d.has("frame")) {
        rectKey = "frame", offsetKey = "offset", rotatedKey = "rotated", sizeKey = "sourceSize";
    } else if (d.has("textureRect")) {
        rectKey = "textureRect", offsetKey = "spriteOffset", rotatedKey = "textureRotated", sizeKey = "spriteSourceSize";
    } else {
        error = "no frame rectangle";
        return false;
    }
    if (!readRect(d[rectKey], f.rect)) {
        error = std::string("unreadable ") + rectKey + " \"" + d[rectKey].asString() + "\"";
        return false;
    }
    f.rotated = d[rotatedKey].asBool();
    if (d.has(offsetKey) && !readPoint(d[offsetKey], f.offset)) {
        error = std::string("unreadable ") + offsetKey;
        return false;
    }
    // Set first so that a frame without a size key counts as untrimmed: a 30x50 rectangle then has
    // the original size 30x50.
    f.original = f.rect.size;
    if (d.has(sizeKey) && !readSize(d[sizeKey], f.original)) {
        error = std::string("unreadable ") + sizeKey;
        return false;
    }
    return true;
}

// The texels the frame occupies must lie inside the texture.
bool fitsTexture(const FrameFields& f, const Texture& t) {
    // The rectangle keeps the upright size, so a rotated 30x50 picture covers 50 texels across and
    // 30 down; unswapped, the check would test the wrong area.
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && w >= 0 && h >= 0 && f.rect.origin.x + w <= float(t.getPixelsWide()) &&
           f.rect.origin.y + h <= float(t.getPixelsHigh()) && f.original.width >= 0 && f.original.height >= 0;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return loadSheet(plist, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, &textureFile);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile) {
    PlistValue root;
    std::string error, full;
    // The file is parsed before the loaded check because `full`, the key of `sheets_`, comes out
    // of this call; the parse result of a sheet already loaded is dropped.
    if (!loadPropertyList(plist, root, error, &full)) {
        KERROR("sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    if (sheets_.count(full)) return true;
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        KERROR("sprite sheet %s: no \"frames\" dictionary", plist.c_str());
        return false;
    }

    RefPtr<Texture> texture;
    std::string textureName;
    if (textureFile) {
        textureName = *textureFile;
        texture = TextureCache::getInstance().addImage(textureName);
    } else {
        const PlistValue& meta = root["metadata"];
        textureName = meta["realTextureFileName"].asString();
        if (textureName.empty()) textureName = meta["textureFileName"].asString();
        // With no name in the metadata, "ui/menu.plist" gives "menu.png", which the next lines
        // look for in the folder of the plist's full path.
        if (textureName.empty()) textureName = fs::path(plist).replace_extension(".png").filename().string();
        fs::path beside = fs::path(full).parent_path() / textureName;
        texture = TextureCache::getInstance().addImage(beside.string());
    }
    if (!texture) {
        KERROR("sprite sheet %s: its texture %s cannot be loaded", plist.c_str(), textureName.c_str());
        return false;
    }

    // Entered only now, after every early failure, so a sheet that could not be read or has no
    // texture can be tried again. Frames skipped below are not listed, and the sheet still counts
    // as loaded.
    auto& added = sheets_[full];
    for (const auto& [name, d] : frames.members()) {
        FrameFields f;
        if (!readFrame(d, f, error)) {
            KERROR("sprite sheet %s: frame %s skipped: %s", plist.c_str(), name.c_str(), error.c_str());
            continue;
        }
        if (!fitsTexture(f, *texture)) {
            KERROR("sprite sheet %s: frame %s skipped: it lies outside its %dx%d texture", plist.c_str(), name.c_str(),
                   texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.original);
        added.emplace_back(name, frame.get());
        frames_[name] = std::move(frame);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    if (!frame) {
        KERROR("sprite frame cache: no frame given for %s", name.c_str());
        return;
    }
    frames_[name] = std::move(frame);
    // The name may have belonged to a sheet's frame, and that sheet is then no longer whole.
    forgetIncompleteSheets();
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const { return sheets_.count(sheetKey(plist)) != 0; }

void SpriteFrameCache::forgetIncompleteSheets() {
    // A sheet that lost a frame counts as not loaded, so loading it again brings the frame back.
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        bool whole = true;
        for (const auto& [name, frame] : sheet->second) {
            // `frame` may already be destroyed here, so it is only compared and not followed. A
            // name taken over by another frame counts as lost, like a missing one.
            auto it = frames_.find(name);
            if (it == frames_.end() || it->second.get() != frame) whole = false;
        }
        sheet = whole ? std::next(sheet) : sheets_.erase(sheet);
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (frames_.erase(name)) forgetIncompleteSheets();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(sheetKey(plist));
    if (sheet == sheets_.end()) return;
    // Only names that still hold this sheet's frame: a later sheet may have taken a name over.
    for (const auto& [name, frame] : sheet->second)
        if (auto it = frames_.find(name); it != frames_.end() && it->second.get() == frame) frames_.erase(it);
    // Last, because the loop above reads the list that goes with this entry.
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the table's own reference, since the sheet lists add none; a sprite showing
    // the frame makes it at least 2.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second->referenceCount() == 1 ? frames_.erase(it) : std::next(it);
    forgetIncompleteSheets();
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both go together: a sheet left in `sheets_` would count as loaded, and its frames would not
    // be added again.
    frames_.clear();
    sheets_.clear();
}

}  // namespace platform
