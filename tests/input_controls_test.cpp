// The engine's keys, wheel and pad state: what a frame reads from the events queued before it.
#include "platform/Input.h"

#include <cmath>
#include <gtest/gtest.h>

using eng::Input;
using Kind = Input::EventKind;

namespace {

/// One frame as the engine runs it: the queued events applied after the frame's start.
void frame(Input& in) {
    in.beginFrame();
    for (const Input::Event& e : in.takeEvents())
        in.apply(e);
}

TEST(InputControls, KeysArePressedHeldAndReleasedByFrame) {
    Input in;
    in.push(Kind::KeyDown, int(Input::Key::Space));
    frame(in);
    EXPECT_TRUE(in.keyPressed(Input::Key::Space));
    EXPECT_TRUE(in.keyHeld(Input::Key::Space));
    EXPECT_TRUE(in.controlsHeld());
    frame(in);
    EXPECT_FALSE(in.keyPressed(Input::Key::Space)) << "a press lasts one frame";
    EXPECT_TRUE(in.keyHeld(Input::Key::Space));
    in.push(Kind::KeyUp, int(Input::Key::Space));
    frame(in);
    EXPECT_TRUE(in.keyReleased(Input::Key::Space));
    EXPECT_FALSE(in.keyHeld(Input::Key::Space));
    EXPECT_FALSE(in.controlsHeld());

    // A tap within one frame is seen as pressed and released, not held.
    in.push(Kind::KeyDown, int(Input::Key::Pause));
    in.push(Kind::KeyUp, int(Input::Key::Pause));
    frame(in);
    EXPECT_TRUE(in.keyPressed(Input::Key::Pause));
    EXPECT_TRUE(in.keyReleased(Input::Key::Pause));
    EXPECT_FALSE(in.keyHeld(Input::Key::Pause));
}

TEST(InputControls, WheelAddsUpWithinAFrameOnly) {
    Input in;
    in.push(Kind::Wheel, 0, 1.0f);
    in.push(Kind::Wheel, 0, 0.5f);
    frame(in);
    EXPECT_FLOAT_EQ(in.wheel(), 1.5f);
    frame(in);
    EXPECT_EQ(in.wheel(), 0);
}

TEST(InputControls, PadAxesAreBoundedAndARemovedPadLetsGoOfEverything) {
    Input in;
    const struct {
        float sent, read;
    } cases[] = {{0.5f, 0.5f}, {-2, -1}, {3, 1}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& c : cases) {
        in.push(Kind::PadAxis, int(Input::PadAxis::LeftX), c.sent);
        frame(in);
        EXPECT_EQ(in.padAxis(Input::PadAxis::LeftX), c.read) << c.sent;
    }
    in.push(Kind::PadDown, int(Input::PadButton::A));
    in.push(Kind::PadAxis, int(Input::PadAxis::RightTrigger), 0.7f);
    frame(in);
    ASSERT_TRUE(in.padHeld(Input::PadButton::A));
    in.push(Kind::PadRemoved, 0);
    frame(in);
    EXPECT_TRUE(in.padRemovedThisFrame());
    EXPECT_FALSE(in.padHeld(Input::PadButton::A));
    EXPECT_EQ(in.padAxis(Input::PadAxis::RightTrigger), 0);
    EXPECT_FALSE(in.controlsHeld());
    frame(in);
    EXPECT_FALSE(in.padRemovedThisFrame());
}

TEST(InputControls, CapturedInputShowsNoKeysWheelOrPad) {
    Input in;
    in.push(Kind::KeyDown, int(Input::Key::Left));
    in.push(Kind::Wheel, 0, 2.0f);
    in.push(Kind::PadDown, int(Input::PadButton::B));
    in.push(Kind::PadAxis, int(Input::PadAxis::RightX), 1.0f);
    in.push(Kind::KeyDown, 99); // no such key: ignored
    frame(in);
    in.setCaptured(true);
    EXPECT_FALSE(in.keyHeld(Input::Key::Left));
    EXPECT_EQ(in.wheel(), 0);
    EXPECT_FALSE(in.padHeld(Input::PadButton::B));
    EXPECT_EQ(in.padAxis(Input::PadAxis::RightX), 0);
    in.setCaptured(false);
    EXPECT_TRUE(in.keyHeld(Input::Key::Left));
    EXPECT_EQ(in.padAxis(Input::PadAxis::RightX), 1);
}

} // namespace
