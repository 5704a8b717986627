#pragma once
// The headless audio output: keeps the clips and the latest plays the game asks for and plays
// nothing. A clip counts as playing for its own length of unscaled time, or until stopped when it
// loops.
#include "platform/audio/Audio.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace eng {

class NullAudio : public AudioSystem {
  public:
    /// One request to play, in call order.
    struct Play {
        std::string clip;
        float volume;
        bool loop;
        bool started; ///< false for an unknown clip or a one-shot asked for while paused
    };

    /// `now` gives unscaled seconds; by default the running engine's real time (0 without one).
    explicit NullAudio(std::function<double()> now = {});

    /// Plays kept for inspection: the latest, so that a long headless run does not grow.
    static constexpr size_t kKeptPlays = 1000;

    void addClip(const std::string& name, AudioClip clip) override;
    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setChannelVolume(int channel, float volume) override;
    void pauseAll(bool paused) override;
    bool paused() const override { return paused_; }
    void setMasterVolume(float v) override;
    float masterVolume() const override { return master_; }

    bool hasClip(const std::string& name) const { return clips_.count(name) > 0; }
    const AudioClip* clip(const std::string& name) const;
    /// The latest plays, oldest first.
    const std::deque<Play>& plays() const { return plays_; }
    /// Volume of a playing channel (0 when it does not play).
    float channelVolume(int channel) const;

  private:
    struct Channel {
        double end; ///< unscaled time when a one-shot ends
        bool loop;
        float volume;
    };
    double now() const;

    std::function<double()> now_;
    std::map<std::string, AudioClip> clips_;
    std::map<int, Channel> channels_;
    std::deque<Play> plays_;
    std::set<std::string> unknown_;
    int nextChannel_ = 0;
    bool paused_ = false;
    double pausedAt_ = 0;
    float master_ = 1;
};

/// Shared by both outputs: whether a request may start. An unknown clip is logged the first
/// time (`reported` holds the names already logged).
bool mayStart(bool known, const std::string& clip, bool paused, bool loop,
              std::set<std::string>& reported);

} // namespace eng
