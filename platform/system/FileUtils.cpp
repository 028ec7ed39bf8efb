/*
 * Finds files by trying a name under the search roots and resolution folders, and reads them whole
 * under a size cap. The string and data readers go through fullPathForFilename and then
 * readWholeFile, while fullPathForAsset adds a memory of names that were not found. That memory
 * holds only for the current roots and folders, so the setters clear it when these change. The
 * writable folder is separate and takes no part in the search.
 */
#include "platform/system/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace platform {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    if (paths != searchPaths_) missingAssets_.clear();
    searchPaths_ = std::move(paths);
}

void FileUtils::addSearchPath(const std::string& path) {
    missingAssets_.clear();
    searchPaths_.push_back(path);
}

void FileUtils::setSearchResolutionsOrder(std::vector<std::string> folders) {
    if (folders != resolutions_) missingAssets_.clear();
    resolutions_ = std::move(folders);
}

// With roots a, b and folders x, y the order is a/x, a/y, a, b/x, b/y, b. No roots means the
// working folder. Errors while probing count as not found instead of throwing, and a directory
// never matches.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    if (fs::path(name).is_absolute()) return fs::is_regular_file(name, ec) ? name : "";
    auto tryPath = [&](const fs::path& p) { return fs::is_regular_file(p, ec) ? p.string() : std::string(); };
    std::vector<std::string> roots = searchPaths_.empty() ? std::vector<std::string>{"."} : searchPaths_;
    for (const auto& root : roots) {
        for (const auto& res : resolutions_)
            if (auto p = tryPath(fs::path(root) / res / name); !p.empty()) return p;
        if (auto p = tryPath(fs::path(root) / name); !p.empty()) return p;
    }
    return "";
}

std::string FileUtils::fullPathForAsset(const std::string& name, bool* firstMiss) const {
    if (firstMiss) *firstMiss = false;
    // A remembered name returns before the disk is touched, even if the file has been created
    // since.
    if (missingAssets_.count(name)) return "";
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        missingAssets_.insert(name);
        if (firstMiss) *firstMiss = true;
    }
    return path;
}

bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    // Only regular files: a folder opens fine and reads as nothing, a pipe would block.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    // If the size cannot be had, reading goes on and the loop below enforces the cap.
    if (!ec && size > maxBytes) {
        KERROR("file %s holds %ju bytes, above the cap of %zu bytes for it: refused unread", path.c_str(), size, maxBytes);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string text;
    char buffer[1 << 16];
    size_t n;
    // The size may have changed since it was asked for: the cap also holds while reading.
    bool tooLarge = false;
    while (!tooLarge && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // text never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 100 and 90
        // bytes held, 10 more pass and 11 are refused.
        tooLarge = n > maxBytes - text.size();
        if (!tooLarge) text.append(buffer, n);
    }
    bool good = !std::ferror(f) && !tooLarge;
    std::fclose(f);
    if (tooLarge) KERROR("file %s grew above the cap of %zu bytes for it while read: refused", path.c_str(), maxBytes);
    // out is left untouched on failure.
    if (good) out = std::move(text);
    return good;
}

// An empty file and a failed read both return "", so only ok tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name, bool* ok, size_t maxBytes) const {
    std::string path = fullPathForFilename(name), text;
    bool good = !path.empty() && readWholeFile(path, text, maxBytes);
    if (path.empty()) KWARN("file not found: %s", name.c_str());
    else if (!good) KWARN("cannot read file %s", path.c_str());
    if (ok) *ok = good;
    return good ? text : std::string();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name, bool* ok, size_t maxBytes) const {
    std::string text = getStringFromFile(name, ok, maxBytes);
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string FileUtils::getWritablePath() const {
    std::string folder = writable_;
    if (folder.empty()) {
        // XDG asks that a relative XDG_DATA_HOME be ignored: it would follow the working folder.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // XDG_DATA_HOME=/data gives a folder under /data; without it HOME=/home/u gives one under
        // /home/u/.local/share. An unset or empty HOME falls back to the working folder.
        fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg)
                                                           : fs::path(home && *home ? home : ".") / ".local" / "share";
        folder = (base / "kelvara").string() + "/";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A failure is only logged; the path is returned all the same.
    if (ec) KERROR("cannot create the data folder %s: %s", folder.c_str(), ec.message().c_str());
    return folder;
}

// "saves" is stored as "saves/", while "" stays empty to mean the default. After the swap, folder
// holds the previous setting.
std::string FileUtils::setWritablePath(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::swap(writable_, folder);
    return folder;
}

}  // namespace platform
