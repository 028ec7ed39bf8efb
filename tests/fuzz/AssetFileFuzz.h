#pragma once
// The asset targets read their input as a file in a temporary asset folder that also holds a small
// page picture, "page.png", so sheets, particle descriptions and fonts find a texture.
#include <string>

namespace fuzz {

class AssetFiles {
public:
    // The folder of this process, created (with the page picture) on first use.
    static AssetFiles& get();
    const std::string& folder() const;
    // Writes `bytes` as `name` in the folder and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Forgets every cached texture, sprite frame and font.
    void emptyCaches() const;
};

}  // namespace fuzz
