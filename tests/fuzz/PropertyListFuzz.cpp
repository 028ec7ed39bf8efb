// XML property lists and their two readers, the sprite-sheet atlas and the particle description.
// Every value converts without harm, and a parse is a function of the text alone.
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/PropertyList.h"
#include "platform/scene/SpriteFrameCache.h"
#include "tests/fuzz/AssetFileFuzz.h"
#include "tests/fuzz/FuzzSupport.h"

using platform::PlistValue;

namespace {

// Every node's conversions; returns the number of nodes.
size_t walk(const PlistValue& v) {
    v.asDouble();
    v.asFloat();
    v.asInt();
    v.asBool();
    v.asString();
    size_t nodes = 1;
    for (const auto& [key, member] : v.members()) nodes += walk(member);
    for (const PlistValue& item : v.items()) nodes += walk(item);
    return nodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    const std::string xml = fuzz::text(data, size);
    PlistValue root, again;
    std::string error;
    const bool parsed = platform::parsePropertyList(xml, root, error);
    FUZZ_CHECK(parsed || !error.empty());
    FUZZ_CHECK(platform::parsePropertyList(xml, again, error) == parsed);
    if (parsed) FUZZ_CHECK(walk(root) == walk(again));

    const fuzz::AssetFiles& files = fuzz::AssetFiles::get();
    const std::string path = files.write("input.plist", xml);
    platform::SpriteFrameCache::getInstance().addSpriteFramesWithFile(path, files.folder() + "/page.png");
    platform::SpriteFrameCache::getInstance().addSpriteFramesWithFile(path);
    {
        platform::RefPtr<platform::ParticleSystemQuad> particles = platform::ParticleSystemQuad::create(path);
        for (int step = 0; step < 8; ++step) particles->update(float(platform::ParticleSystem::kStepSeconds));
        particles->getQuads();
    }
    files.emptyCaches();
    return 0;
}
