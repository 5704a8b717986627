#pragma once
// What of a frame must be drawn again. Each quad is reduced to what can be seen of it at the
// window's pixel size (corners to an eighth of a pixel, colours to the display's 8 bits, a
// radial fill to a pixel of its rim, a ball's turn to a small fraction of a pixel) and compared
// with the frame last shown; the pixels under every quad that differs, where it was and where
// it is, are drawn again.
#include "platform/Camera.h"
#include "platform/render/QuadBatch.h"

#include <cstdint>
#include <vector>

namespace eng {

/// Pixels in GL window coordinates (origin bottom left), x0 and y0 included, x1 and y1 not.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return empty() ? 0 : x1 - x0; }
    int height() const { return empty() ? 0 : y1 - y0; }
    /// Grows to cover `o` too.
    void add(const PixelBox& o);
    bool operator==(const PixelBox&) const = default;
};

class FrameChange {
  public:
    /// The pixels in which `batch` differs from the frame last shown, which it then becomes
    /// (the caller draws at least those pixels): empty when nothing visible changed, the whole
    /// screen after forget() or when the size or the background changed. Two quads at the same
    /// place in the same atlas rectangle count as the same picture: an atlas hands out a
    /// rectangle again only after it was emptied, and a frame that empties one forgets.
    PixelBox update(const QuadBatch& batch, const Screen& screen, const Color& background);
    /// The next update redraws everything (the kept frame was lost or drawn otherwise).
    void forget() { known_ = false; }

  private:
    struct Seen {
        uint64_t key;
        PixelBox box;
        bool operator==(const Seen& o) const { return key == o.key; }
    };
    std::vector<Seen> shown_, next_;
    Screen screen_;
    uint64_t background_ = 0;
    bool known_ = false;
};

} // namespace eng
