// Animator states: alpha over a whole subtree, position and scale tweens, showing and hiding
// the children, triggers.
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Three levels of objects carry four kinds of coloured component. Members are initialised in
// declaration order, so the scene must come first. The animator is added before the components it
// fades, so it cannot rely on having found them when it was added.
class Animating : public ::testing::Test {
  protected:
    Scene scene{"anim"};
    SceneObject& panel = scene.create("panel");
    SceneObject& child = scene.create("child", &panel);
    SceneObject& grandchild = scene.create("grandchild", &child);
    Animator& anim = panel.add<Animator>();
    UiImage& image = panel.add<UiImage>();
    SpriteRenderer& sprite = child.add<SpriteRenderer>();
    UiText& text = grandchild.add<UiText>();
    UiRawImage& raw = grandchild.add<UiRawImage>();

    void SetUp() override {
        // Only the image and the text get an alpha below 1; the sprite and the raw image keep
        // theirs, which gives the tests both cases.
        image.color.a = 0.8f;
        text.color.a = 0.5f;
        AnimState fadeIn;
        fadeIn.duration = 0.5f;
        fadeIn.alphaFrom = 0;
        fadeIn.alphaTo = 1;
        anim.addState("FadeIn", fadeIn);
        anim.addTrigger("fadein", "FadeIn");
    }
    void expectAlphas(float image_, float sprite_, float text_, float raw_) {
        EXPECT_NEAR(image.color.a, image_, 1e-5f);
        EXPECT_NEAR(sprite.color.a, sprite_, 1e-5f);
        EXPECT_NEAR(text.color.a, text_, 1e-5f);
        EXPECT_NEAR(raw.color.a, raw_, 1e-5f);
    }
};

TEST_F(Animating, AlphaScalesEveryColourOfTheSubtreeKeepingItsOwnAlpha) {
    // The trigger differs from the state name in its case, so the lookup has to go through the
    // trigger table.
    anim.setTrigger("fadein");
    EXPECT_EQ(anim.current(), "FadeIn");
    EXPECT_TRUE(anim.playing());
    // The start value is applied inside setTrigger, so no frame shows the panel at full alpha
    // first.
    expectAlphas(0, 0, 0, 0);
    anim.advance(0.25f);
    // Half of the 0.5 s has passed, so the factor is 0.5: the image goes from 0.8 to 0.4 and the
    // text from 0.5 to 0.25.
    expectAlphas(0.4f, 0.5f, 0.25f, 0.5f);
    anim.advance(1.0f);
    EXPECT_FALSE(anim.playing());
    expectAlphas(0.8f, 1, 0.5f, 1);
    // Colours and rgb are left alone.
    EXPECT_EQ(image.color.r, 1);
}

TEST_F(Animating, AStateWithoutAStartValueContinuesFromWhereTheLastOneLeft) {
    AnimState fadeOut;
    fadeOut.duration = 1;
    fadeOut.alphaTo = 0;
    anim.addState("FadeOut", fadeOut);
    anim.play("FadeIn");
    anim.advance(0.25f); // halfway in: factor 0.5
    anim.play("FadeOut");
    anim.advance(0.5f);
    // FadeOut starts from the factor 0.5 left by FadeIn, and half of its second brings it to 0.25.
    // The image then shows 0.8 × 0.25 = 0.2.
    EXPECT_NEAR(anim.alpha(), 0.25f, 1e-5f);
    expectAlphas(0.2f, 0.25f, 0.125f, 0.25f);
}

TEST_F(Animating, PositionAndScaleTweenTheLocalTransform) {
    panel.setParent(&scene.create("root"));
    panel.setLocalPosition({1, 2, 0});
    AnimState slide;
    slide.duration = 2;
    // No start position is given, so the tween begins at the current x of 1. A quarter of the two
    // seconds covers a quarter of the way to 5, which is x = 2.
    slide.positionTo = Vec3(5, 2, 0);
    slide.scaleFrom = Vec3(0);
    slide.scaleTo = Vec3(1);
    anim.addState("Slide", slide);
    anim.play("Slide");
    EXPECT_EQ(panel.localScale(), Vec3(0));
    anim.advance(0.5f);
    EXPECT_NEAR(panel.localPosition().x, 2, 1e-5f);
    EXPECT_NEAR(panel.localScale().y, 0.25f, 1e-5f);
    anim.advance(5);
    // Overshooting must land on the end values themselves, hence the exact comparison.
    EXPECT_EQ(panel.localPosition(), Vec3(5, 2, 0));
    EXPECT_EQ(panel.localScale(), Vec3(1));
    EXPECT_NEAR(image.color.a, 0.8f, 1e-6f) << "no alpha in the state: colours untouched";
}

TEST_F(Animating, ChildrenAreShownAtTheStartAndHiddenAtTheEnd) {
    AnimState open, close;
    open.showAtStart = true;
    close.duration = 0.3f;
    close.showAtEnd = false;
    anim.addState("Open", open);
    anim.addState("Close", close);
    child.setActive(false);
    anim.play("Open");
    EXPECT_TRUE(child.activeSelf()) << "at once";

    anim.play("Close");
    // Close lasts 0.3 s: at 0.2 s the child still shows, at 0.4 s it is hidden.
    anim.advance(0.2f);
    EXPECT_TRUE(child.activeSelf());
    anim.advance(0.2f);
    EXPECT_FALSE(child.activeSelf());
    EXPECT_TRUE(panel.activeSelf()) << "the animated object itself stays";
}

TEST_F(Animating, AZeroLengthStateAppliesItsEndAtOnce) {
    AnimState hide;
    hide.duration = 0;
    hide.alphaTo = 0;
    hide.showAtEnd = false;
    anim.addState("Hide", hide);
    // No advance() follows: play() alone must apply the end alpha, hide the children and finish,
    // without dividing by the zero duration.
    anim.play("Hide");
    EXPECT_FALSE(anim.playing());
    expectAlphas(0, 0, 0, 0);
    EXPECT_FALSE(child.activeSelf());
}

// Scene data may leave a state empty: it becomes current and moves nothing.
TEST_F(Animating, UnknownStatesAndTriggersMoveNothing) {
    anim.play("FadeIn");
    anim.advance(1);
    anim.play("NoSuchState");
    EXPECT_EQ(anim.current(), "NoSuchState");
    anim.setTrigger("nosuchtrigger");
    // A trigger without an entry is taken as a state name itself.
    EXPECT_EQ(anim.current(), "nosuchtrigger");
    EXPECT_FALSE(anim.playing());
    expectAlphas(0.8f, 1, 0.5f, 1);
}

} // namespace
