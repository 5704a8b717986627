#include "scenes/SoundBank.h"

#include "platform/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <numbers>
#include <utility>

namespace {

constexpr double kRate = eng::AudioClip::kSampleRate;
constexpr double kTau = 2 * std::numbers::pi;

using Wave = std::vector<float>;

size_t samplesFor(double seconds) {
    return size_t(seconds * kRate);
}

/// Repeatable white noise in [-1, 1], the same on every run and every platform.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 23) - 1.0f;
    }

  private:
    uint32_t state_;
};

/// One-pole low-pass: gentle, never rings.
class LowPass {
  public:
    explicit LowPass(double cutoffHz) : a_(float(1 - std::exp(-kTau * cutoffHz / kRate))) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_, y_ = 0;
};

/// A struck mode: a sine that dies away exponentially, its pitch sliding to `endHz`.
void addMode(Wave& w, double startSec, double hz, double decaySec, float gain, double endHz = 0) {
    if (endHz <= 0) endHz = hz;
    double phase = 0;
    for (size_t i = samplesFor(startSec); i < w.size(); ++i) {
        const double t = double(i) / kRate - startSec;
        const double f = endHz + (hz - endHz) * std::exp(-t / 0.05);
        phase += kTau * f / kRate;
        w[i] += gain * float(std::exp(-t / decaySec) * std::sin(phase));
    }
}

/// A burst of noise through a filter made by `filter`, dying away exponentially.
void addBurst(Wave& w, double startSec, double decaySec, float gain,
              const std::function<float(float)>& filter, uint32_t seed) {
    Noise noise(seed);
    for (size_t i = samplesFor(startSec); i < w.size(); ++i) {
        const double t = double(i) / kRate - startSec;
        w[i] += gain * float(std::exp(-t / decaySec)) * filter(noise.next());
    }
}

/// High-pass by subtracting a low-pass: keeps the bright edge of a click.
std::function<float(float)> highPass(double cutoffHz) {
    return [lp = LowPass(cutoffHz)](float x) mutable { return x - lp(x); };
}

std::function<float(float)> lowPass(double cutoffHz) {
    return
        [lp = LowPass(cutoffHz), lp2 = LowPass(cutoffHz)](float x) mutable { return lp2(lp(x)); };
}

/// Scales to `peak` (of full scale), ramps both ends to silence so a clip never starts or ends
/// with a click, and converts to samples.
eng::AudioClip finish(Wave w, float peak, double fadeInSec = 0.001, double fadeOutSec = 0.006) {
    float top = 0;
    for (float x : w)
        top = std::max(top, std::abs(x));
    const float scale = top > 0 ? peak / top : 0;
    const size_t in = std::min(w.size(), samplesFor(fadeInSec));
    const size_t out = std::min(w.size(), samplesFor(fadeOutSec));
    eng::AudioClip clip;
    clip.samples.resize(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        float g = scale;
        if (i < in) g *= float(i) / float(in);
        if (i + out >= w.size()) g *= float(w.size() - 1 - i) / float(out);
        clip.samples[i] = int16_t(std::lround(std::clamp(w[i] * g, -1.0f, 1.0f) * 32767));
    }
    return clip;
}

// Two hard balls meeting: a short, bright clack.
eng::AudioClip ballClick() {
    Wave w(samplesFor(0.07));
    addMode(w, 0, 2850, 0.008, 1.0f);
    addMode(w, 0, 4120, 0.005, 0.6f);
    addMode(w, 0, 6310, 0.003, 0.35f);
    addBurst(w, 0, 0.0012, 0.5f, highPass(3000), 11);
    return finish(w, 0.8f, 0.0003);
}

// The leather tip on the cue ball: a duller knock with a little body.
eng::AudioClip cueStrike() {
    Wave w(samplesFor(0.11));
    addMode(w, 0, 950, 0.018, 1.0f);
    addMode(w, 0, 1900, 0.008, 0.4f);
    addMode(w, 0, 260, 0.025, 0.5f);
    addBurst(w, 0, 0.004, 0.3f, lowPass(2500), 23);
    return finish(w, 0.75f, 0.0005);
}

// A ball into the rubber of a cushion: a low thump that sags in pitch.
eng::AudioClip cushionThud() {
    Wave w(samplesFor(0.18));
    addMode(w, 0, 125, 0.045, 1.0f, 85);
    addMode(w, 0, 310, 0.015, 0.3f);
    addBurst(w, 0, 0.025, 0.6f, lowPass(450), 37);
    return finish(w, 0.8f, 0.002, 0.02);
}

// A ball dropping into a pocket: a knock on the rim, then smaller knocks as it settles.
eng::AudioClip pocketDrop() {
    Wave w(samplesFor(0.45));
    const double knocks[][2] = {{0, 1.0}, {0.11, 0.45}, {0.23, 0.25}};
    uint32_t seed = 41;
    for (const auto& [at, gain] : knocks) {
        addMode(w, at, 720, 0.015, float(gain));
        addMode(w, at, 185, 0.06, float(gain) * 0.8f, 150);
        addBurst(w, at, 0.02, float(gain) * 0.25f, lowPass(900), seed++);
    }
    return finish(w, 0.75f, 0.0005, 0.04);
}

// Balls rolling down the tray: a low rumble, made to loop without a seam.
eng::AudioClip trayRoll() {
    const size_t length = samplesFor(1.2), overlap = samplesFor(0.1);
    Wave w(length + overlap);
    Noise noise(53);
    auto rumble = lowPass(160);
    auto rattle = lowPass(700);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        // Whole cycles over the loop's length, so the swell lines up across the seam.
        const double swell =
            0.75 + 0.15 * std::sin(kTau * 3 * t / 1.2) + 0.1 * std::sin(kTau * 7 * t / 1.2);
        const float n = noise.next();
        w[i] = float(swell) * (rumble(n) * 3.0f + rattle(n) * 0.25f);
    }
    // Fold the tail over the head: the last sample then leads straight into the first.
    for (size_t i = 0; i < overlap; ++i) {
        const float a = float(i) / float(overlap);
        w[i] = w[i] * a + w[length + i] * (1 - a);
    }
    w.resize(length);
    return finish(w, 0.4f, 0, 0);
}

// The turn clock: a small, dry mechanical tick.
eng::AudioClip clockTick() {
    Wave w(samplesFor(0.05));
    addMode(w, 0, 2400, 0.004, 1.0f);
    addMode(w, 0, 1200, 0.008, 0.3f);
    addBurst(w, 0, 0.002, 0.4f, highPass(2500), 67);
    return finish(w, 0.6f, 0.0003);
}

// Buttons: a soft rising pop.
eng::AudioClip button() {
    Wave w(samplesFor(0.09));
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate;
        phase += kTau * (900 - 300 * std::exp(-t / 0.012)) / kRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.022);
        w[i] = float(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    return finish(w, 0.6f);
}

const std::map<std::string, eng::AudioClip (*)()>& makers() {
    static const std::map<std::string, eng::AudioClip (*)()> table = {
        {"ballClick", ballClick}, {"pocketDrop", pocketDrop}, {"cushionThud", cushionThud},
        {"trayRoll", trayRoll},   {"clockTick", clockTick},   {"button", button},
        {"cueStrike", cueStrike},
    };
    return table;
}

} // namespace

const std::vector<std::string>& SoundBank::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : makers())
            out.push_back(name);
        return out;
    }();
    return list;
}

eng::AudioClip SoundBank::make(const std::string& name) {
    auto it = makers().find(name);
    return it == makers().end() ? eng::AudioClip{} : it->second();
}

void SoundBank::install(eng::AudioSystem& audio) {
    // The sounds share nothing, so each is made on a thread of its own during the start-up
    // (where there are threads).
    const auto policy = eng::workerThreads() > 1 ? std::launch::async : std::launch::deferred;
    std::vector<std::pair<std::string, std::future<eng::AudioClip>>> made;
    for (const auto& [name, make] : makers())
        made.emplace_back(name, std::async(policy, make));
    for (auto& [name, clip] : made)
        audio.addClip(name, clip.get());
}
