#pragma once
// Pointer (mouse or first finger) and back-key state, fed by the window or by automation.
#include "platform/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {

class Input {
  public:
    /// Pointer-axis units per screen pixel of movement.
    static constexpr float kAxisPerPixel = 0.1f;

    enum class EventKind { Down, Move, Up, Back };
    struct Event {
        EventKind kind;
        Vec2 pos{0};
    };

    // Feeding: events wait in a queue and take effect at the start of the next frame.
    void push(EventKind kind, Vec2 pos = Vec2(0)) { queue_.push_back({kind, pos}); }

    // Reading, for the current frame. While the input is captured (an ad card is up) the
    // game reads no pointer and no back key; presses still reach the card's own controls.
    bool held() const { return held_ && !captured_; }
    bool pressedThisFrame() const { return pressed_ && !captured_; }
    bool releasedThisFrame() const { return released_ && !captured_; }
    bool backThisFrame() const { return back_ && !captured_; }
    /// Events wait for the next frame.
    bool waiting() const { return !queue_.empty(); }
    void setCaptured(bool captured) { captured_ = captured; }
    bool captured() const { return captured_; }
    /// The back key of this frame whatever the capture, taken away from every other reader.
    bool takeBack() { return std::exchange(back_, false); }
    /// Screen pixel, origin top left.
    Vec2 position() const { return pos_; }
    /// "Mouse X" or "Mouse Y": movement of this frame (y grows upwards); 0 for other names.
    float axis(const std::string& name) const;

    // Used by the engine.
    std::vector<Event> takeEvents();
    void beginFrame();
    void apply(const Event& e);

  private:
    std::vector<Event> queue_;
    bool held_ = false, pressed_ = false, released_ = false, back_ = false, captured_ = false;
    Vec2 pos_{0}, frameStart_{0}, delta_{0};
};

} // namespace eng
