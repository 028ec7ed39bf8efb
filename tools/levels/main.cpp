// kelvara-levels: signs level files with the level salt of a settings file and verifies them.
// Exit status: 0 when every file passed, 1 when one is tampered or invalid (or could not be
// signed), 2 for bad usage, unreadable settings or a file that cannot be read or written.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "platform/system/FileUtils.h"
#include "platform/system/AtomicFile.h"
#include "tools/levels/LevelSigner.h"

namespace {
constexpr int kPassed = 0, kFailed = 1, kTrouble = 2;

// One line per file: its path and the verdict; returns `status` for the caller to pass on.
int report(int status, const std::string& path, const char* verdict, const std::string& detail = {}) {
    std::printf("%s: %s%s%s\n", path.c_str(), verdict, detail.empty() ? "" : " ", detail.c_str());
    return status;
}

int verifyFile(const std::string& path, const std::string& salt) {
    std::string text;
    if (!platform::readWholeFile(path, text)) return report(kTrouble, path, "cannot be read");
    LevelReport r = verifyLevelText(text, salt);
    switch (r.status) {
        case LevelStatus::Ok: return report(kPassed, path, "ok");
        case LevelStatus::Tampered: return report(kFailed, path, "tampered:", r.detail);
        case LevelStatus::Invalid: break;
    }
    return report(kFailed, path, "invalid:", r.detail);
}

int signFile(const std::string& path, const std::string& salt) {
    std::string text;
    if (!platform::readWholeFile(path, text)) return report(kTrouble, path, "cannot be read");
    std::string signedText;
    LevelReport r = signLevelText(text, salt, signedText);
    if (r.status != LevelStatus::Ok) return report(kFailed, path, "not signed, invalid:", r.detail);
    if (signedText == text) return report(kPassed, path, "already signed");
    std::string error;
    if (!platform::replaceFileAtomically(path, signedText, error)) return report(kTrouble, path, "cannot be written:", error);
    return report(kPassed, path, "signed");
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Signs and verifies Kelvara level files with the level salt of a settings file."};
    std::string settingsPath = Settings::defaultPath();
    app.add_option("--settings", settingsPath, "settings file holding the level salt")->capture_default_str();
    app.require_subcommand(1);
    std::vector<std::string> toSign, toVerify;
    CLI::App* sign = app.add_subcommand("sign", "write the \"hashstr\" signature into each level file");
    sign->add_option("FILE", toSign, "level files")->required();
    sign->fallthrough();
    CLI::App* verify = app.add_subcommand("verify", "check each level file: ok, tampered or invalid");
    verify->add_option("FILE", toVerify, "level files")->required();
    verify->fallthrough();

    // CLI11 reports usage errors by throwing; this is their one landing place.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kPassed : kTrouble;
    }

    Settings settings;
    std::string error;
    if (!Settings::load(settingsPath, settings, error)) {
        std::fprintf(stderr, "kelvara-levels: %s\n", error.c_str());
        return kTrouble;
    }
    Settings::setCurrent(settings);
    const std::string& salt = Settings::current().levelSalt;

    int status = kPassed;
    for (const std::string& path : toSign) status = std::max(status, signFile(path, salt));
    for (const std::string& path : toVerify) status = std::max(status, verifyFile(path, salt));
    return status;
}
