/*
 * Turns a built-in table of particle emitters into XML property lists, one file for each table
 * row. Each row is in design units; describe() multiplies its lengths by the scale of the size
 * class and formats the keys through the small append helpers, and writeParticles() saves the
 * text. The texture is only named in the description, not written here, and carries no folder, so
 * it has to lie in the same folder as the description.
 */
#include "tools/assetgen/Particles.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

// Channels run from 0 to 1, also where the value is a variance.
struct Rgba {
    double r, g, b, a;
};

// The table fills this struct by position, so a field that is added, removed or moved here shifts
// the meaning of the numbers in each row of emitters().
struct Emitter {
    const char* file;
    const char* texture;
    int maxParticles;
    double duration;  // seconds; -1 emits for ever
    // Degrees: 90 sends the fountains up and 270 sends the snow down. A variance applies to both
    // sides, so 90 with a variance of 180 covers the full circle.
    double angle, angleVariance;
    double speed, speedVariance;  // design pixels per second
    double gravityX, gravityY;
    // Seconds, and therefore the same in both size classes.
    double life, lifeVariance;
    double startSize, startSizeVariance, finishSize, finishSizeVariance;
    double sourceVarianceX, sourceVarianceY;
    // Pull around and away from the source; the -120 radial value of "hole.plist" draws its
    // particles inwards.
    double tangentialAccel, radialAccel;
    double rotateStart, rotateStartVariance, rotateEnd, rotateEndVariance;
    // A finish alpha of 0 fades particles out. The confetti gets its mixed colours from the
    // variance: 0.7 with 0.3 to either side lets each channel fall anywhere from 0.4 to 1.
    Rgba start, startVariance, finish, finishVariance;
    // Additive particles brighten what lies behind them, which suits glowing stars and water; the
    // others cover it, as confetti and smoke do.
    bool additive;
};

// Built on the first call and shared from then on, so the file names and the written descriptions
// come from the same rows.
const std::vector<Emitter>& emitters() {
    static const std::vector<Emitter> list = {
        // A burst of golden stars where a result star lands.
        {"stars.plist", "particle_star.png", 40, 0.3, 90, 180, 260, 90, 0, -420, 0.9, 0.3, 34, 10, 6, 4, 6, 6, 0, 0,
         0, 180, 360, 180, {1, 0.85, 0.3, 1}, {0, 0.1, 0.2, 0}, {1, 0.6, 0.1, 0}, {0, 0, 0, 0}, true},
        // Confetti raining over the whole popup.
        {"level_comp.plist", "particle_confetti.png", 50, 1.0, 270, 30, 120, 50, 0, -110, 1.7, 0.3, 16, 5, 14, 4,
         200, 10, 0, 0, 0, 180, 540, 360, {0.7, 0.7, 0.7, 1}, {0.3, 0.3, 0.3, 0}, {0.7, 0.7, 0.7, 0.5},
         {0.3, 0.3, 0.3, 0}, false},
        {"pollen.plist", "particle_dot.png", 40, -1, 80, 40, 25, 10, 8, 6, 5, 1.5, 12, 5, 6, 3, 120, 40, 0, 0, 0, 0, 0,
         0, {1, 0.95, 0.5, 0.9}, {0, 0.05, 0.2, 0.1}, {1, 1, 0.7, 0}, {0, 0, 0, 0}, false},
        {"fountain_blue.plist", "particle_dot.png", 120, -1, 90, 9, 300, 40, 0, -520, 1.1, 0.2, 18, 6, 8, 3, 6, 0, 0,
         0, 0, 0, 0, 0, {0.4, 0.75, 1, 0.9}, {0.1, 0.1, 0, 0.1}, {0.7, 0.9, 1, 0}, {0, 0, 0, 0}, true},
        {"fountain_green.plist", "particle_dot.png", 120, -1, 90, 9, 300, 40, 0, -520, 1.1, 0.2, 18, 6, 8, 3, 6, 0, 0,
         0, 0, 0, 0, 0, {0.45, 1, 0.4, 0.9}, {0.1, 0, 0.1, 0.1}, {0.8, 1, 0.7, 0}, {0, 0, 0, 0}, true},
        // A slow whirl that pulls inwards.
        {"hole.plist", "particle_dot.png", 90, -1, 0, 360, 90, 20, 0, 0, 1.6, 0.4, 16, 6, 2, 1, 10, 10, 160, -120, 0,
         0, 0, 0, {0.55, 0.35, 0.9, 0.9}, {0.1, 0.1, 0.1, 0}, {0.2, 0.1, 0.4, 0}, {0, 0, 0, 0}, true},
        {"sphere_stars.plist", "particle_star.png", 50, -1, 0, 360, 40, 20, 0, 0, 1.4, 0.5, 20, 8, 0, 0, 40, 40, 0, 0,
         0, 180, 180, 180, {1, 1, 0.8, 1}, {0, 0, 0.2, 0}, {1, 0.9, 0.5, 0}, {0, 0, 0, 0}, true},
        {"smoke_green.plist", "particle_smoke.png", 40, -1, 90, 15, 50, 15, 5, 10, 2.2, 0.5, 30, 10, 80, 20, 12, 4, 0,
         0, 0, 90, 90, 90, {0.5, 0.85, 0.45, 0.6}, {0.05, 0.05, 0.05, 0.1}, {0.7, 0.9, 0.65, 0}, {0, 0, 0, 0},
         false},
        {"snow.plist", "particle_snow.png", 120, -1, 270, 15, 45, 15, 6, -10, 8, 2, 16, 8, 12, 6, 700, 10, 0, 0, 0,
         180, 180, 180, {1, 1, 1, 0.95}, {0, 0, 0, 0.05}, {1, 1, 1, 0.3}, {0, 0, 0, 0.1}, false},
        // Ink bubbles puffed out by the octopus.
        {"octopus.plist", "particle_dot.png", 30, 0.4, 90, 50, 140, 40, 0, 60, 1.0, 0.3, 22, 8, 6, 3, 8, 8, 0, 0, 0, 0,
         0, 0, {0.5, 0.3, 0.7, 0.9}, {0.1, 0.1, 0.1, 0}, {0.8, 0.6, 1, 0}, {0, 0, 0, 0}, false},
    };
    return list;
}

// %g keeps six significant digits and drops trailing zeros, so -210.0 is written as -210. The key
// and value lines together must fit the 160-byte buffer, or snprintf cuts them short.
void real(std::string& s, const char* key, double v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<real>%g</real>\n", key, v);
    s += buf;
}

// Counts, modes and blend factors go out as integer elements, apart from the real-valued measures.
void integer(std::string& s, const char* key, int v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<integer>%d</integer>\n", key, v);
    s += buf;
}

// The channel name is joined to the prefix: "startColor" gives "startColorAlpha", "startColorBlue"
// and so on.
void colour(std::string& s, const char* prefix, const Rgba& c) {
    std::string p(prefix);
    real(s, (p + "Alpha").c_str(), c.a);
    real(s, (p + "Blue").c_str(), c.b);
    real(s, (p + "Green").c_str(), c.g);
    real(s, (p + "Red").c_str(), c.r);
}

// The factor k applies to sizes, distances, speeds and accelerations, but not to angles, times,
// counts or colours. Particles then follow the same path in the same time, only smaller. For
// "stars.plist" at 0.5 the speed 260 becomes 130, gravity -420 becomes -210 and start size 34
// becomes 17, while the lifespan stays 0.9. A new length field needs the factor as well.
std::string describe(const Emitter& e, double k) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    s += "<plist version=\"1.0\">\n<dict>\n";
    real(s, "angle", e.angle);
    real(s, "angleVariance", e.angleVariance);
    integer(s, "blendFuncDestination", e.additive ? 1 : 771);  // GL_ONE or GL_ONE_MINUS_SRC_ALPHA
    integer(s, "blendFuncSource", 770);                         // GL_SRC_ALPHA
    real(s, "duration", e.duration);
    // Type 0 is the gravity mode; the radius and rotatePerSecond keys belong to the radial mode
    // and are therefore written as zero.
    integer(s, "emitterType", 0);
    colour(s, "finishColor", e.finish);
    colour(s, "finishColorVariance", e.finishVariance);
    real(s, "finishParticleSize", e.finishSize * k);
    real(s, "finishParticleSizeVariance", e.finishSizeVariance * k);
    real(s, "gravityx", e.gravityX * k);
    real(s, "gravityy", e.gravityY * k);
    integer(s, "maxParticles", e.maxParticles);
    real(s, "maxRadius", 0);
    real(s, "maxRadiusVariance", 0);
    real(s, "minRadius", 0);
    real(s, "particleLifespan", e.life);
    real(s, "particleLifespanVariance", e.lifeVariance);
    real(s, "radialAccelVariance", 0);
    real(s, "radialAcceleration", e.radialAccel * k);
    real(s, "rotatePerSecond", 0);
    real(s, "rotatePerSecondVariance", 0);
    real(s, "rotationEnd", e.rotateEnd);
    real(s, "rotationEndVariance", e.rotateEndVariance);
    real(s, "rotationStart", e.rotateStart);
    real(s, "rotationStartVariance", e.rotateStartVariance);
    real(s, "sourcePositionVariancex", e.sourceVarianceX * k);
    real(s, "sourcePositionVariancey", e.sourceVarianceY * k);
    real(s, "sourcePositionx", 0);
    real(s, "sourcePositiony", 0);
    real(s, "speed", e.speed * k);
    real(s, "speedVariance", e.speedVariance * k);
    colour(s, "startColor", e.start);
    colour(s, "startColorVariance", e.startVariance);
    real(s, "startParticleSize", e.startSize * k);
    real(s, "startParticleSizeVariance", e.startSizeVariance * k);
    real(s, "tangentialAccelVariance", 0);
    real(s, "tangentialAcceleration", e.tangentialAccel * k);
    s += std::string("\t<key>textureFileName</key>\n\t<string>") + e.texture + "</string>\n";
    s += "</dict>\n</plist>\n";
    return s;
}

}  // namespace

// Names come in table order and without a folder.
std::vector<std::string> particleFileNames() {
    std::vector<std::string> names;
    for (const Emitter& e : emitters()) names.push_back(e.file);
    return names;
}

// The folder must exist, because opening a stream does not create it. The first failure ends the
// loop, and a path joins the list only after its file has been closed without error.
bool writeParticles(const std::string& outDir, const std::string& folder, double scale,
                    std::vector<std::string>& written) {
    for (const Emitter& e : emitters()) {
        std::string rel = folder + "/" + e.file;
        std::ofstream f(outDir + "/" + rel, std::ios::binary);
        f << describe(e, scale);
        // Closed by hand so that the final flush is covered by the test below.
        f.close();
        if (!f) {
            std::fprintf(stderr, "kelvara-assetgen: cannot write %s\n", rel.c_str());
            return false;
        }
        written.push_back(rel);
    }
    return true;
}

}  // namespace assetgen
