// The settings file: any file loads or is refused with a reason; what loads has salts and a key
// of their fixed lengths, and loading the same file again gives the same settings.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The file the inputs are written to, removed at exit.
struct InputFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("kelvara-fuzz-settings-" + std::to_string(getpid()) + ".json")).string();
    ~InputFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::string& settingsPath() {
    static const InputFile file;
    return file.path;
}

bool same(const Settings& a, const Settings& b) {
    return a.configBaseUrl == b.configBaseUrl && a.supportBaseUrl == b.supportBaseUrl &&
           a.socialBaseUrl == b.socialBaseUrl && a.signingSalt == b.signingSalt && a.levelSalt == b.levelSalt &&
           a.supportKey == b.supportKey && a.socialPagePath == b.socialPagePath && a.iosStoreUrl == b.iosStoreUrl &&
           a.androidStoreUrl == b.androidStoreUrl;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    std::ofstream(settingsPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Settings first, second;
    std::string error;
    if (!Settings::load(settingsPath(), first, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(first.signingSalt.size() == Settings::kSigningSaltLength);
    FUZZ_CHECK(first.levelSalt.size() == Settings::kLevelSaltLength);
    FUZZ_CHECK(first.supportKey.size() == Settings::kSupportKeyLength);
    FUZZ_CHECK(Settings::load(settingsPath(), second, error));
    FUZZ_CHECK(same(first, second));
    return 0;
}
