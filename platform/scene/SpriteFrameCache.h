#pragma once
// The process-wide table of named sprite frames: whole sheets read from property-list atlases,
// and single pictures registered by name.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/SpriteFrame.h"

namespace platform {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds every frame of the atlas `plist` (found through the file finder), with the texture its
    // metadata names, relative to the plist's folder (or the plist's name with ".png" when it names
    // none). A sheet already loaded is not read again. False, with an error line, when the file or
    // its texture is missing or unreadable; bad frames are skipped with a line each.
    bool addSpriteFramesWithFile(const std::string& plist);
    // As above, with the texture file given (found through the file finder).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Registers `frame` under `name`, replacing a frame of that name.
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    // The frame called `name`, or nullptr.
    RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the atlas `plist` added (those still under its names).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes the frames no sprite holds any more.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    bool loadSheet(const std::string& plist, const std::string* textureFile);
    std::string sheetKey(const std::string& plist) const;
    void forgetIncompleteSheets();

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Full path of each loaded sheet -> the frames it added.
    std::unordered_map<std::string, std::vector<std::pair<std::string, SpriteFrame*>>> sheets_;
};

}  // namespace platform
