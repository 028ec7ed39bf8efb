// kelvara-assetgen OUTDIR: draws, packs and encodes every asset of the game into OUTDIR.
#include "tools/assetgen/Generator.h"

#include <CLI/CLI.hpp>

#include <sstream>

// Exit status is 0 on success, 1 when generating fails and 2 for an unknown part name.
int main(int argc, char** argv) {
    CLI::App app{"Generates the game's pictures, sprite sheets, fonts, particles and sounds"};
    std::string outDir;
    std::string only;
    unsigned threads = 4;
    app.add_option("OUTDIR", outDir, "folder to write into")->required();
    app.add_option("--only", only, "comma-separated parts: pictures, fonts, sounds, particles (default: all)");
    app.add_option("--threads", threads, "worker threads")->check(CLI::Range(1u, 64u));
    // This macro returns from main itself on a usage error or --help.
    CLI11_PARSE(app, argc, argv);

    assetgen::GenerateOptions options;
    options.threads = threads;
    if (!only.empty()) {
        // Naming parts switches everything off first, then the loop turns on those listed.
        options.pictures = options.fonts = options.sounds = options.particles = false;
        std::stringstream parts(only);
        std::string part;
        // Parts are matched exactly, without trimming: "fonts, sounds" is refused because of the
        // space. The list is checked in full before generating starts.
        while (std::getline(parts, part, ',')) {
            if (part == "pictures") options.pictures = true;
            else if (part == "fonts") options.fonts = true;
            else if (part == "sounds") options.sounds = true;
            else if (part == "particles") options.particles = true;
            else {
                std::fprintf(stderr, "kelvara-assetgen: unknown part '%s'\n", part.c_str());
                return 2;
            }
        }
    }
    return assetgen::generateAssets(outDir, options) ? 0 : 1;
}
