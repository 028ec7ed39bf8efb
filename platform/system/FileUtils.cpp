#include "platform/system/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace platform {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

void FileUtils::setSearchResolutionsOrder(std::vector<std::string> folders) { resolutions_ = std::move(folders); }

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

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

std::string FileUtils::getStringFromFile(const std::string& name, bool* ok) const {
    std::string path = fullPathForFilename(name), text;
    bool good = !path.empty() && readWholeFile(path, text);
    if (!good) KWARN("file not found: %s", name.c_str());
    if (ok) *ok = good;
    return good ? text : std::string();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name, bool* ok) const {
    std::string text = getStringFromFile(name, ok);
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string FileUtils::getWritablePath() const {
    if (writable_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
        writable_ = (base / "kelvara").string() + "/";
    }
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec) KERROR("cannot create the data folder %s: %s", writable_.c_str(), ec.message().c_str());
    return writable_;
}

void FileUtils::setWritablePath(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    writable_ = std::move(folder);
}

}  // namespace platform
