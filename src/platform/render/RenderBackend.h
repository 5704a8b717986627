#pragma once
// Draws a scene. The null backend draws nothing; the GL backend draws into the window or an
// offscreen surface.
#include "platform/Camera.h"

#include <memory>
#include <string>

namespace eng {

class Scene;
class Textures;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Draws the scene; false when nothing was drawn because nothing visible changed (the last
    /// frame still stands).
    virtual bool draw(Scene& scene, Textures& textures, const Screen& screen) = 0;
    /// The next draw draws everything (the shown frame was lost: the window was uncovered).
    virtual void invalidate() {}
    /// PNG of the last drawn frame; false with a logged error when that is not possible.
    virtual bool screenshot(const std::string& path) = 0;
    /// Graphics quality level (0 lowest .. 5 highest).
    virtual void setQuality(int /*level*/) {}
    virtual int drawCalls() const { return 0; }
};

class NullRenderBackend : public RenderBackend {
  public:
    bool draw(Scene&, Textures&, const Screen&) override { return false; }
    bool screenshot(const std::string& path) override;
};

} // namespace eng
