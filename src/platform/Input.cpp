#include "platform/Input.h"

namespace eng {

float Input::axis(const std::string& name) const {
    if (captured_) return 0;
    if (name == "Mouse X") return delta_.x * kAxisPerPixel;
    if (name == "Mouse Y") return -delta_.y * kAxisPerPixel;
    return 0;
}

std::vector<Input::Event> Input::takeEvents() {
    std::vector<Event> out;
    out.swap(queue_);
    return out;
}

void Input::beginFrame() {
    pressed_ = released_ = back_ = false;
    frameStart_ = pos_;
    delta_ = Vec2(0);
}

void Input::apply(const Event& e) {
    switch (e.kind) {
    case EventKind::Down:
        held_ = true;
        pressed_ = true;
        pos_ = frameStart_ = e.pos;
        break;
    case EventKind::Move:
        pos_ = e.pos;
        break;
    case EventKind::Up:
        pos_ = e.pos;
        held_ = false;
        released_ = true;
        break;
    case EventKind::Back:
        back_ = true;
        break;
    }
    delta_ = pos_ - frameStart_;
}

} // namespace eng
