// Cost of drawing a match-like frame with the GL renderer on an offscreen context: a table
// with rails, pockets and felt, 16 textured balls with shadows, a cue, aim lines and a ring,
// and about 30 UI elements. "Submit" is our own CPU time (batching and upload calls);
// "Finish" also waits for the rasteriser (on llvmpipe that is CPU work too).
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderers.h"
#include "platform/render/Textures.h"
#include "platform/ui/Ui.h"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace eng;

namespace {

// A fixed pattern and not random, so every run paints the same picture. The remainder 0 to 4
// brightens the base by 0 to 0.1: pixel (1, 0) gives 7 % 5 = 2 and adds 0.05.
Image noise(int w, int h, Color base) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float n = float((x * 7 + y * 13) % 5) / 40.0f;
            img.at(x, y) = packColor({base.r + n, base.g + n, base.b + n, 1});
        }
    return img;
}

// The constructor fills the scene without touching the renderer, which may be null, so runFrames
// tests it before the first draw. The screen is declared ahead of the renderer because it is
// passed to the renderer's initialiser.
struct MatchFrame {
    Screen screen{1280, 720};
    std::unique_ptr<RenderBackend> renderer = makeOffscreenRenderer(screen);
    Textures textures;
    Scene scene{"GameScene"};
    std::vector<SceneObject*> balls;

    // Returns the new component so that the caller can go on to set its texture or turn its
    // object.
    SpriteRenderer& sprite(const std::string& name, Vec3 pos, Vec2 size, const char* layer,
                           Color c = {1, 1, 1, 1}) {
        SceneObject& o = scene.create(name);
        o.setPosition(pos);
        auto& s = o.add<SpriteRenderer>();
        s.size = size;
        s.color = c;
        s.sorting.layer = layer;
        return s;
    }

    MatchFrame() {
        textures.add("felt", [](float) { return noise(512, 256, {0.05f, 0.45f, 0.2f, 1}); });
        textures.add("rail", [](float) { return noise(256, 128, {0.35f, 0.18f, 0.08f, 1}); });
        textures.add("ball", [](float) { return noise(256, 128, {0.9f, 0.2f, 0.1f, 1}); });
        SceneObject& cam = scene.create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>().orthographicSize = 5;

        sprite("Background", {0, 0, 5}, {18, 10}, "Background", {0.1f, 0.1f, 0.12f, 1});
        sprite("Rails", {0, 0, 1}, {15, 8}, "Table").sprite = "rail";
        sprite("Felt", {0, 0, 0.5f}, {13.6f, 6.8f}, "Table").sprite = "felt";
        // Columns at x = -6.8, 0 and 6.8, the first three at the top and the rest at the bottom:
        // the corners of the 13.6 by 6.8 felt and the middles of its long sides.
        for (int i = 0; i < 6; ++i)
            sprite("Pocket", {-6.8f + 6.8f * (i % 3), i < 3 ? 3.4f : -3.4f, 0.4f}, {0.7f, 0.7f},
                   "Table", {0, 0, 0, 1});
        // Rows of six, the last with four: ball 15 is column 3 of row 2, at x = -0.1, y = 1.2.
        // Each shadow lies 0.04 further from the camera than its ball.
        for (int i = 0; i < 16; ++i) {
            const Vec3 p{-4.0f + float(i % 6) * 1.3f, -2.0f + float(i / 6) * 1.6f, -0.3f};
            sprite("Shadow", p + Vec3(0.05f, -0.05f, 0.04f), {0.6f, 0.6f}, "tableLayer",
                   {0, 0, 0, 0.35f});
            SceneObject& b = scene.create("Ball");
            b.setPosition(p);
            auto& m = b.add<MeshRenderer>();
            m.radius = 0.28f;
            m.material.texture = "ball";
            m.sorting.layer = "tableLayer";
            m.sorting.order = 1;
            balls.push_back(&b);
        }
        SpriteRenderer& cue = sprite("Cue", {-2, -1, -1}, {8, 0.15f}, "Foreground");
        cue.object().setEulerAngles({0, 0, 25});
        cue.sprite = "rail";
        for (int i = 0; i < 2; ++i) {
            auto& l = scene.create("Line").add<LineRenderer>();
            l.points = {{-4, -2, -3}, {0, 1, -3}, {3, -1 + float(i), -3}};
            l.sorting.layer = "Foreground";
        }
        auto& ring = scene.create("Ring").add<LineRenderer>();
        // Twenty steps of 18 degrees make a full turn, so the 21st point, at 380 degrees, falls on
        // the first, at 20, and closes the ring.
        for (int i = 0; i <= 20; ++i) {
            const float a = glm::radians(20.0f + float(i) * 18.0f);
            ring.points.push_back({std::sin(a) * 0.27f, std::cos(a) * 0.27f, -3});
        }
        ring.sorting.layer = "Foreground";
        for (int i = 0; i < 12; ++i) {
            SceneObject& button = scene.create("Button");
            button.add<UiRect>().place({0, 1}, {70 + float(i) * 100, -40}, {90, 50});
            auto& img = button.add<UiImage>();
            img.color = {0.15f, 0.2f, 0.35f, 0.9f};
            img.cornerRadius = 12;
            SceneObject& label = scene.create("Label", &button);
            label.add<UiRect>().fill();
            label.add<UiText>().text = "Button " + std::to_string(i);
        }
        for (int i = 0; i < 4; ++i) {
            SceneObject& t = scene.create("Score");
            // The float division spreads the anchors over 0, 1/3, 2/3 and 1; integer division
            // would put the first three at 0.
            t.add<UiRect>().place({float(i) / 3, 0}, {0, 30}, {300, 40});
            t.add<UiText>().text = "Player " + std::to_string(i % 2 + 1);
        }
        SceneObject& clock = scene.create("Clock");
        clock.add<UiRect>().place({1, 0}, {-60, 60}, {80, 80});
        auto& pie = clock.add<UiImage>();
        pie.fill = UiImage::Fill::Radial;
        pie.fillAmount = 0.7f;
    }
};

// Shared body of both benchmarks: `finish` decides whether the wait for the rasteriser falls
// inside the timed loop.
void runFrames(benchmark::State& state, bool finish) {
    MatchFrame f;
    if (!f.renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto& gl = static_cast<GlRenderBackend&>(*f.renderer);
    gl.setQuality(int(state.range(0)));
    gl.draw(f.scene, f.textures, f.screen); // paints and uploads the textures
    // Waits out the first drawing, so that its work does not run on into the timed frames.
    gl.finish();
    const Quat spin = quatFromEulerDeg({3, 2, 0});
    for (auto _ : state) {
        // Turns every ball a little about its own axes, so successive frames differ; this small
        // cost is part of the timed work.
        for (auto* b : f.balls)
            b->setRotation(b->rotation() * spin);
        gl.draw(f.scene, f.textures, f.screen);
        if (finish) gl.finish();
    }
    // Without `finish`, drawing may still be pending here; it is waited for after the timed loop
    // has ended.
    gl.finish();
    state.counters["drawCalls"] = gl.drawCalls();
}

void Submit(benchmark::State& state) {
    runFrames(state, false);
}
void Finish(benchmark::State& state) {
    runFrames(state, true);
}

// Each Arg is a run of its own with a newly built MatchFrame, and reaches setQuality through
// state.range(0).
BENCHMARK(Submit)->ArgName("quality")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Finish)->ArgName("quality")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
