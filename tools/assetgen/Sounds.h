#pragma once
// The game's sound effects and its two looping background tracks, synthesised and encoded.
#include <string>
#include <vector>

namespace assetgen {

// Every file name written into the sound folder.
std::vector<std::string> soundFileNames();

// Synthesises and encodes every sound into outDir/folder; appends the relative paths to `written`.
bool writeSounds(const std::string& outDir, const std::string& folder, unsigned threads,
                 std::vector<std::string>& written);

}  // namespace assetgen
