// Frame time of the SDL renderer drawing off-screen (the software renderer, one core) at
// 1280 x 720: a full-screen background, a board of a few hundred atlas sprites of which one in
// four is stretched and fading as mid-cascade, and a few labels. The second argument turns one
// sprite in that many (0: none): turned pictures go as triangles, which SDL's software renderer
// fills far more slowly than the rectangle copies of upright ones. Read the medians.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/system/Director.h"

using namespace platform;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A 512 x 512 sheet of 64 x 64 round pictures in eight colours, transparent around them.
RefPtr<Texture> sheet() {
    Image img;
    img.width = img.height = 512;
    img.rgba.assign(size_t(512) * 512 * 4, 0);
    const Color4B colours[8] = {{230, 60, 60, 255},  {60, 120, 230, 255}, {70, 190, 80, 255},  {245, 200, 50, 255},
                                {170, 80, 200, 255}, {250, 140, 40, 255}, {60, 200, 210, 255}, {240, 240, 240, 255}};
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const int cx = x % 64 - 32, cy = y % 64 - 32;
            if (cx * cx + cy * cy > 30 * 30) continue;
            const Color4B c = colours[(x / 64 + y / 64) % 8];
            uint8_t* p = &img.rgba[(size_t(y) * 512 + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::createWithImage(std::move(img));
}

RefPtr<Scene> board(int sprites, int turnedEvery) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{40, 60, 100, 255}, kWidth, kHeight));
    RefPtr<Texture> t = sheet();
    const int columns = 20;
    for (int i = 0; i < sprites; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(t, Rect(float(i % 8 * 64), float(i / 8 % 8 * 64), 64, 64));
        s->setPosition(40 + float(i % columns) * 62, 40 + float(i / columns % 11) * 62 + float(i / (columns * 11)) * 20);
        if (i % 4 == 0) {
            s->setScale(1.2f, 0.8f);
            s->setOpacity(200);
        }
        if (turnedEvery > 0 && i % turnedEvery == 1) s->setRotation(float(i * 37 % 360));
        scene->addChild(s);
    }
    for (int i = 0; i < 3; ++i) {
        RefPtr<Label> l = Label::createWithSystemFont("Score 12345", "Arial", 32);
        l->setPosition(200 + 400 * float(i), 690);
        scene->addChild(l, 10);
    }
    return scene;
}

struct Stage {
    Stage(int sprites, int turnedEvery)
        : director(std::make_unique<VirtualClock>(1'700'000'000.0),
                   std::make_unique<View>("bench", Size(kWidth, kHeight))),
          picture(kWidth, kHeight) {
        director.getOpenGLView().setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
        director.runWithScene(board(sprites, turnedEvery));
    }
    Director director;
    OffscreenRenderer picture;
};

void BM_OffscreenFrame(benchmark::State& state) {
    Stage stage(int(state.range(0)), int(state.range(1)));
    stage.picture.drawFrame(stage.director);  // uploads the textures once
    for (auto _ : state) stage.picture.drawFrame(stage.director);
    state.SetLabel(std::to_string(state.range(0)) + " sprites at 1280x720, " +
                   (state.range(1) ? "1 in " + std::to_string(state.range(1)) + " turned" : "none turned"));
}
BENCHMARK(BM_OffscreenFrame)
    ->Args({300, 0})
    ->Args({300, 20})
    ->Args({300, 4})
    ->Args({600, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_OffscreenCrossFadeFrame(benchmark::State& state) {
    Stage stage(int(state.range(0)), 0);
    stage.director.replaceScene(board(int(state.range(0)), 0), 1000);
    stage.director.advance(1);
    stage.picture.drawFrame(stage.director);
    for (auto _ : state) stage.picture.drawFrame(stage.director);
    state.SetLabel("two scenes of " + std::to_string(state.range(0)) + " sprites");
}
BENCHMARK(BM_OffscreenCrossFadeFrame)->Arg(300)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
