/*
 * Builds the asset tree in stages: pictures, particles, fonts and sounds write their files and add
 * the relative paths to one shared list, which becomes the manifest. Pictures are rasterised once
 * for each size class, then either packed onto sheets or saved as separate files. Picture jobs run
 * in parallel and report through one result slot each. A stage that fails to write does not stop
 * the later ones, but it keeps the manifest from being written.
 */
#include "tools/assetgen/Generator.h"

#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Parallel.h"
#include "tools/assetgen/Picture.h"
#include "tools/assetgen/Raster.h"
#include "tools/assetgen/SheetPacker.h"
#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace assetgen {

namespace fs = std::filesystem;

// The prefix starts the folder and sheet names of a class; the scale turns design pixels into real
// ones, so a length of 100 becomes 50 in the 480X320 class.
const std::vector<SizeClass>& sizeClasses() {
    static const std::vector<SizeClass> classes = {{"480X320", 0.5}, {"1280X720", 1.0}};
    return classes;
}

namespace {

// A folder that exists already counts as success, and missing parent folders are created too.
bool ensureDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) std::fprintf(stderr, "kelvara-assetgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return !ec;
}

// Names are compared over the whole catalogue, even across bins, because two recipes of one name
// could overwrite each other's file or claim the same key in a sheet. The loop goes on after a
// repeat so that one run reports them all.
bool uniqueNames(const Catalogue& catalogue) {
    std::set<std::string> seen;
    bool ok = true;
    for (const PictureRecipe& p : catalogue) {
        if (!seen.insert(p.name).second) {
            std::fprintf(stderr, "kelvara-assetgen: picture %s is defined twice\n", p.name.c_str());
            ok = false;
        }
    }
    return ok;
}

// The sheet or folder of a bin, relative to the output folder.
struct Place {
    std::string folder;
    std::string sheet;  // empty for loose pictures
};

// Bin::Sheet2 with prefix "1280X720" gives folder "1280X720_KT" and sheet "1280X720_2".
Place placeOf(Bin bin, const std::string& prefix) {
    switch (bin) {
    case Bin::Sheet1: return {prefix + "_KT", prefix + "_1"};
    case Bin::Sheet2: return {prefix + "_KT", prefix + "_2"};
    case Bin::Sheet3: return {prefix + "_KT", prefix + "_3"};
    case Bin::Sheet4: return {prefix + "_KT", prefix + "_4"};
    case Bin::SheetMap: return {prefix + "_M", prefix + "_Map"};
    case Bin::LoosePictures: return {prefix + "_P", ""};
    case Bin::LooseMap: return {prefix + "_M", ""};
    }
    return {prefix + "_P", ""};
}

// The match is case-sensitive and needs at least one character before the extension; any other
// name is saved as PNG.
bool isJpeg(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0; }

bool generatePictures(const std::string& out, const Catalogue& catalogue, const SizeClass& cls, unsigned threads,
                      std::vector<std::string>& written) {
    std::vector<Surface> surfaces(catalogue.size());
    // Drawing comes first because the frames below need the finished pixel sizes. The surfaces
    // stay owned here until the function returns, since the frames only borrow them.
    parallelFor(catalogue.size(), threads, [&](size_t i) { surfaces[i] = rasterise(catalogue[i], cls.scale); });

    std::map<std::string, std::vector<SheetFrame>> sheets;  // "folder/sheet" → frames
    std::vector<size_t> loose;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        Place place = placeOf(catalogue[i].bin, cls.prefix);
        if (place.sheet.empty()) {
            loose.push_back(i);
            continue;
        }
        cairo_surface_t* s = surfaces[i].get();
        sheets[place.folder + "/" + place.sheet].push_back(
            {catalogue[i].name, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    }
    // These three bins cover the three folders that placeOf can return.
    for (Bin bin : {Bin::Sheet1, Bin::SheetMap, Bin::LoosePictures}) {
        if (!ensureDir(out + "/" + placeOf(bin, cls.prefix).folder)) return false;
    }

    std::vector<std::string> keys;
    for (auto& [key, frames] : sheets) keys.push_back(key);
    // One char for each job: threads may write neighbouring chars at once, which the packed bits
    // of vector<bool> would not allow.
    std::vector<char> ok(keys.size() + loose.size(), 0);
    parallelFor(keys.size() + loose.size(), threads, [&](size_t j) {
        // Sheets take the first job numbers and loose pictures the rest: with 5 sheets, job 7 is
        // loose[2].
        if (j < keys.size()) {
            const std::string& key = keys[j];
            size_t slash = key.find('/');
            ok[j] = writeSheet(out + "/" + key.substr(0, slash), key.substr(slash + 1), sheets[key]);
            return;
        }
        size_t i = loose[j - keys.size()];
        std::string path = out + "/" + placeOf(catalogue[i].bin, cls.prefix).folder + "/" + catalogue[i].name;
        ok[j] = isJpeg(catalogue[i].name) ? writeJpeg(surfaces[i].get(), path, 88) : writePng(surfaces[i].get(), path);
    });
    for (const std::string& key : keys) {
        written.push_back(key + ".png");
        written.push_back(key + ".plist");
    }
    for (size_t i : loose) written.push_back(placeOf(catalogue[i].bin, cls.prefix).folder + "/" + catalogue[i].name);
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

}  // namespace

bool generateAssets(const std::string& outDir, const GenerateOptions& options) {
    if (!ensureDir(outDir)) return false;
    std::vector<std::string> written;
    bool ok = true;
    if (options.pictures) {
        Catalogue catalogue = buildCatalogue();
        if (!uniqueNames(catalogue)) return false;
        // The call stands before "&& ok", so the second class is still generated when the first
        // has failed.
        for (const SizeClass& cls : sizeClasses())
            ok = generatePictures(outDir, catalogue, cls, options.threads, written) && ok;
    }
    if (options.particles) {
        for (const SizeClass& cls : sizeClasses()) {
            std::string folder = std::string(cls.prefix) + "_P";
            ok = ensureDir(outDir + "/" + folder) && writeParticles(outDir, folder, cls.scale, written) && ok;
        }
    }
    if (options.fonts) ok = ensureDir(outDir + "/fonts") && writeBitmapFonts(outDir, "fonts", written) && ok;
    if (options.sounds) ok = ensureDir(outDir + "/sound") && writeSounds(outDir, "sound", options.threads, written) && ok;

    // The manifest comes last and only after a complete run: the build treats it as the mark of one.
    std::error_code ec;
    // The old manifest goes even when this run failed, so that it cannot vouch for a half-written
    // tree.
    fs::remove(outDir + "/manifest.txt", ec);
    if (!ok) return false;
    std::sort(written.begin(), written.end());
    std::ofstream manifest(outDir + "/manifest.txt", std::ios::binary);
    for (const std::string& f : written) manifest << f << '\n';
    // Closing flushes the buffer, so the test below also sees errors that appear only at that
    // point.
    manifest.close();
    if (!manifest) {
        std::fprintf(stderr, "kelvara-assetgen: cannot write %s/manifest.txt\n", outDir.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
