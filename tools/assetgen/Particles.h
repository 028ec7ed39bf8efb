#pragma once
// Particle descriptions in the common particle property-list format (gravity emitters), with the
// textures they name written as loose pictures beside them.
#include <string>
#include <vector>

namespace assetgen {

// The description files the game names: the result popup's "stars.plist" and "level_comp.plist" and
// the map scenery's eight files.
std::vector<std::string> particleFileNames();

// Writes every description into outDir/folder with sizes, speeds and distances scaled for the class;
// appends the relative paths to `written`.
bool writeParticles(const std::string& outDir, const std::string& folder, double scale,
                    std::vector<std::string>& written);

}  // namespace assetgen
