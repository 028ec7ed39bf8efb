#pragma once
// The file finder: resolves a resource name through the search paths and the resolution folders
// of the screen class, reads whole files, and names the writable data folder.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

// Whole-file reads refuse larger files before reading them, with an error line naming the file and
// the cap. The largest file the game ships is a sprite sheet of about 1 MB, so anything above
// 32 MB is not one of ours. Readers of smaller kinds of file pass their own, tighter cap.
inline constexpr size_t kMaxWholeFileBytes = size_t(32) << 20;

class FileUtils {
public:
    // The process-wide file finder.
    static FileUtils& getInstance();

    // Root folders searched in order (each tried with every resolution folder, then bare).
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Sub-folders tried in order inside every search path ("480X320_KT", …).
    void setSearchResolutionsOrder(std::vector<std::string> folders);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }

    // The full path of the first match, or "" when the file is nowhere. An absolute path that
    // exists is returned as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // The same for pictures and fonts, which do not come and go while the game runs: a name found
    // nowhere is not looked for again until the search paths or resolution folders change, so a
    // run without assets (headless) searches each once. `firstMiss` is set when this call is the
    // one that found it missing (the caller reports it then, and only then).
    std::string fullPathForAsset(const std::string& name, bool* firstMiss = nullptr) const;
    // Whole-file reads through the search; a missing file, or one above `maxBytes`, reads as empty
    // (and `ok` is false).
    std::string getStringFromFile(const std::string& name, bool* ok = nullptr,
                                  size_t maxBytes = kMaxWholeFileBytes) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name, bool* ok = nullptr,
                                               size_t maxBytes = kMaxWholeFileBytes) const;

    // The folder for the game's own files, ending in '/': the folder set with `setWritablePath`,
    // else $XDG_DATA_HOME/kelvara/ (an absolute XDG_DATA_HOME only), else ~/.local/share/kelvara/.
    // Created when asked for.
    std::string getWritablePath() const;
    // Points the data folder elsewhere (tests, portable runs); "" goes back to the default.
    // Returns the previous setting so that a caller can restore it.
    std::string setWritablePath(std::string folder);

private:
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writable_;  // the folder set by `setWritablePath`, or "" for the default
    mutable std::unordered_set<std::string> missingAssets_;
};

// Reads a whole regular file by exact path; false when it cannot be read or holds more than
// `maxBytes` (then refused unread, with an error line naming the file and the cap).
bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes = kMaxWholeFileBytes);

}  // namespace platform
