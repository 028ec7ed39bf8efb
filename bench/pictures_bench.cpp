// Sprite-frame lookups by name, as every balloon, effect and button does when it is made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"

using namespace platform;

namespace {

// A cache of `count` frames named like the game's ("o3_12.png"), all on one texture.
std::vector<std::string> fillCache(int count) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // The cache is one shared instance, so frames left by an earlier benchmark would make it
    // larger than `count`.
    cache.removeSpriteFrames();
    RefPtr<Texture> sheet = Texture::createEmpty(1024, 1024);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        // The two numbers together are unique for each i, so no frame replaces another: i = 47
        // gives "o7_2.png".
        names.push_back("o" + std::to_string(i % 20) + "_" + std::to_string(i / 20) + ".png");
        // Cells are 32 pixels apart, 32 to a row, and wrap after 1024 frames: frame 1024 shares
        // the rectangle of frame 0 but has its own name.
        cache.addSpriteFrame(SpriteFrame::create(sheet, Rect(float(i % 32 * 32), float(i / 32 % 32 * 32), 30, 30)), names.back());
    }
    return names;
}

void BM_FrameLookupByName(benchmark::State& state) {
    std::vector<std::string> names = fillCache(int(state.range(0)));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    size_t i = 0;
    for (auto _ : state) {
        RefPtr<SpriteFrame> f = cache.getSpriteFrameByName(names[i]);
        benchmark::DoNotOptimize(f.get());
        // 7919 shares no factor with 500 or 4000, so the walk jumps about yet reaches each name
        // once before repeating: with 500 names it goes 0, 419, 338.
        i = (i + 7919) % names.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    cache.removeSpriteFrames();
}
BENCHMARK(BM_FrameLookupByName)->Arg(500)->Arg(4000);

void BM_SpriteFromFrameName(benchmark::State& state) {
    std::vector<std::string> names = fillCache(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(names[i]);
        benchmark::DoNotOptimize(s.get());
        i = (i + 7919) % names.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    // Empties the shared cache again, outside the timed loop.
    SpriteFrameCache::getInstance().removeSpriteFrames();
}
BENCHMARK(BM_SpriteFromFrameName)->Arg(4000);

}  // namespace
