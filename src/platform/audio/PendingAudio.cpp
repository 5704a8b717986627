// Placeholder so the build links until the real implementation lands; the developer who
// implements these functions deletes this file.
#include "platform/audio/Audio.h"
namespace eng {
namespace {
struct Silent : AudioSystem {
    void addClip(const std::string&, AudioClip) override {}
    int play(const std::string&, float, bool) override { return -1; }
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
    void setChannelVolume(int, float) override {}
    void pauseAll(bool p) override { paused_ = p; }
    bool paused() const override { return paused_; }
    void setMasterVolume(float) override {}
    float masterVolume() const override { return 1; }
    bool paused_ = false;
};
} // namespace
std::unique_ptr<AudioSystem> makeNullAudio() { return std::make_unique<Silent>(); }
AudioSource::~AudioSource() {}
void AudioSource::play() {}
void AudioSource::stop() {}
bool AudioSource::isPlaying() const { return false; }
void AudioSource::onLiveChanged(bool) {}
} // namespace eng
