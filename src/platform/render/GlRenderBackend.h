#pragma once
// Draws the running scene with OpenGL: world sprites, meshes and lines seen by the scene's
// camera, then the UI, batched so a frame takes a handful of draw calls.
#include "platform/render/RenderBackend.h"

#include <memory>
#include <string>

namespace eng {

class Window;

class GlRenderBackend : public RenderBackend {
  public:
    /// Draws into `window` (its context current). An owned window is closed with the backend.
    explicit GlRenderBackend(Window& window);
    explicit GlRenderBackend(std::unique_ptr<Window> owned);
    ~GlRenderBackend() override;

    /// False when the GL resources could not be made; the reason is in `error()`.
    bool ok() const;
    const std::string& error() const;

    /// Draws again only the pixels whose picture changed since the frame last drawn, into the
    /// kept frame, and shows it; false (nothing drawn nor shown) when nothing visible changed.
    bool draw(Scene& scene, Textures& textures, const Screen& screen) override;
    void invalidate() override;
    bool screenshot(const std::string& path) override;
    int drawCalls() const override;
    /// Waits until the GPU has finished the frames drawn so far (for benchmarks).
    void finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The renderer of the game's window.
std::unique_ptr<RenderBackend> makeWindowRenderer(Window& window);
/// A renderer on a hidden offscreen window (no display needed), for headless screenshots;
/// nullptr with the reason logged and put in `error` when no GL context can be made.
std::unique_ptr<RenderBackend> makeOffscreenRenderer(Screen screen, std::string* error = nullptr);

} // namespace eng
