#pragma once
// Mono 44.1 kHz float samples to MP3 (LAME, constant bit rate, no ID3 tag) and to Ogg Vorbis.
#include <string>
#include <vector>

namespace assetgen {

// Each writes the file at `path`; false (with a message on stderr) on failure.
bool writeMp3(const std::vector<float>& samples, int kbps, const std::string& path);
bool writeOgg(const std::vector<float>& samples, float quality, const std::string& path);

}  // namespace assetgen
