// The synthesised clips: all there, audible, never clipping, sensible lengths, no clicks at
// their ends, and a tray rumble that loops without a seam.
#include "platform/audio/NullAudio.h"
#include "scenes/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace eng;

namespace {

// The largest positive 16-bit sample. Levels are given as fractions of it; the one value below its
// negative, -32768, comes out just above 1.
constexpr double kFull = 32767;

double seconds(const AudioClip& c) {
    return double(c.samples.size()) / AudioClip::kSampleRate;
}
// The loudest sample of either sign; an empty clip gives 0.
double peak(const AudioClip& c) {
    int top = 0;
    for (int16_t s : c.samples)
        top = std::max(top, std::abs(int(s)));
    return top / kFull;
}
// Divides by the number of samples, so the clip must not be empty; the caller asserts that first.
double rms(const AudioClip& c) {
    double sum = 0;
    for (int16_t s : c.samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(c.samples.size())) / kFull;
}
// The difference is taken as int, so a jump from -32768 to 32767 does not overflow; the result can
// reach about 2.
double largestStep(const AudioClip& c) {
    int step = 0;
    for (size_t i = 1; i < c.samples.size(); ++i)
        step = std::max(step, std::abs(c.samples[i] - c.samples[i - 1]));
    return step / kFull;
}
// Counts changes of sign, with zero taken as positive. A pure tone crosses twice a period, so 100
// Hz gives about 200 a second.
double crossingsPerSecond(const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples.size(); ++i)
        n += (c.samples[i] < 0) != (c.samples[i - 1] < 0);
    return n / seconds(c);
}

TEST(SoundBank, MakesTheGamesClips) {
    const auto& names = SoundBank::names();
    // Comparing sets leaves the order of the names free; a missing or an extra name fails.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"ballClick", "pocketDrop", "cushionThud", "trayRoll",
                                     "clockTick", "button", "cueStrike"}));
    EXPECT_TRUE(SoundBank::make("fanfare").samples.empty());
}

TEST(SoundBank, ClipsAreAudibleUnclippedAndOfSensibleLength) {
    for (const std::string& name : SoundBank::names()) {
        const AudioClip c = SoundBank::make(name);
        ASSERT_FALSE(c.samples.empty()) << name;
        EXPECT_GE(seconds(c), 0.03) << name;
        EXPECT_LE(seconds(c), name == "trayRoll" ? 3.0 : 0.6) << name;
        EXPECT_GE(peak(c), 0.3) << name;
        EXPECT_LE(peak(c), 0.9) << name << ": leaves headroom for several at once";
        EXPECT_GE(rms(c), 0.03) << name;
        // The loop is exempt from the checks below: its two ends have to meet each other, not lie
        // near zero.
        if (name == "trayRoll") continue;
        // The limit of 0.01 is about 327 of 32767, close enough to silence to begin or end without
        // a jump.
        EXPECT_LT(std::abs(c.samples.front()) / kFull, 0.01) << name << " starts with a click";
        EXPECT_LT(std::abs(c.samples.back()) / kFull, 0.01) << name << " ends with a click";
    }
}

TEST(SoundBank, TrayRollIsALowRumbleThatLoopsWithoutASeam) {
    const AudioClip c = SoundBank::make("trayRoll");
    EXPECT_GE(seconds(c), 0.5) << "long enough not to sound like a stutter";
    const double seam = std::abs(c.samples.back() - c.samples.front()) / kFull;
    // The seam passes if it is no larger than a step the wave already makes inside the clip, so it
    // does not stand out.
    EXPECT_LE(seam, largestStep(c)) << "the jump from the end back to the start";
    EXPECT_LT(crossingsPerSecond(c), 1000) << "a rumble, not a hiss";
}

TEST(SoundBank, InstallsEveryClipUnderItsName) {
    NullAudio audio([] { return 0.0; });
    SoundBank::install(audio);
    for (const std::string& name : SoundBank::names()) {
        ASSERT_TRUE(audio.hasClip(name)) << name;
        // The clip is made a second time and compared sample by sample, so synthesis must give the
        // same result on each call.
        EXPECT_EQ(audio.clip(name)->samples, SoundBank::make(name).samples) << name;
    }
}

} // namespace
