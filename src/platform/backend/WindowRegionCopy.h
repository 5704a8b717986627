#pragma once
// On a software GL driver under X the window's back buffer is plain memory, and GLX can copy a
// part of it to the window (GLX_MESA_copy_sub_buffer) without a swap. Never swapped, the back
// buffer keeps its pixels from frame to frame: it is then the kept frame itself, so no frame of
// our own is held beside it, and a frame that changed a little copies only that part.
#include <memory>

namespace eng {

class WindowRegionCopy {
  public:
    /// The copy for the current GL context, or nullptr where it is not offered or the driver
    /// draws on a graphics card (there a swap is what keeps in step with the display).
    static std::unique_ptr<WindowRegionCopy> find();
    /// Shows the back buffer's pixels in the box (GL coordinates, from the bottom left).
    void show(int x, int y, int width, int height) const;

  private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w,
                                   int h);
    using Current = unsigned long (*)();
    void* display_ = nullptr;
    Current drawable_ = nullptr;
    CopySubBuffer copy_ = nullptr;
};

} // namespace eng
