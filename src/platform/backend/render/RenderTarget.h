#pragma once
// The frame is drawn into our own framebuffer (multisampled when asked), then resolved and
// copied to the window. Both are kept from frame to frame, so a frame can redraw a part only. The
// resolved copy outlives the swap, so a screenshot can be taken at any time after a frame was
// drawn.
#include "platform/render/FrameChange.h"
#include "platform/render/Image.h"

namespace eng {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Binds a w x h target (reallocated when the size or sampling changed) for drawing; true
    /// when it was reallocated, its pixels lost.
    bool begin(int w, int h, int samples);
    /// Resolves the drawing in `changed`; copies the whole frame to the default framebuffer
    /// when `toWindow` (what a swap leaves in the window's back buffer is undefined).
    void end(bool toWindow, const PixelBox& changed);
    /// Pixels of the last resolved frame, rows from the top, opaque.
    Image read() const;
    bool ready() const { return resolveFbo_ != 0; }

  private:
    void release();
    unsigned drawFbo_ = 0, drawRb_ = 0, resolveFbo_ = 0, resolveRb_ = 0;
    int w_ = 0, h_ = 0, samples_ = 0;
};

} // namespace eng
