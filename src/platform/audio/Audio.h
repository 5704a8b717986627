#pragma once
// Sound: clips made in memory, sources on scene objects, pause of all output, global volume.
#include "platform/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Mono signed 16-bit samples at kSampleRate.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::vector<int16_t> samples;
};

class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName) : clip(std::move(clipName)) {}
    ~AudioSource() override;
    std::string clip;
    float volume = 1;
    bool loop = false;
    void play();
    void stop();
    bool isPlaying() const;

  protected:
    void onLiveChanged(bool live) override;

  private:
    int channel_ = -1;
};

/// The audio output. With no device it plays nothing and says so once in the log.
class AudioSystem {
  public:
    virtual ~AudioSystem() = default;
    virtual void addClip(const std::string& name, AudioClip clip) = 0;
    /// Starts a clip; returns a channel handle (or -1 when nothing plays).
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual void setChannelVolume(int channel, float volume) = 0;
    /// Pauses (true) or resumes all output.
    virtual void pauseAll(bool paused) = 0;
    virtual bool paused() const = 0;
    virtual void setMasterVolume(float v) = 0;
    virtual float masterVolume() const = 0;
};

/// Headless: remembers what would play, plays nothing.
std::unique_ptr<AudioSystem> makeNullAudio();
/// SDL2_mixer output; falls back to silence when no device opens.
std::unique_ptr<AudioSystem> makeMixerAudio();

} // namespace eng
