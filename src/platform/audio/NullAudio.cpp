#include "platform/audio/NullAudio.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>

namespace eng {

bool mayStart(bool known, const std::string& clip, bool paused, bool loop,
              std::set<std::string>& reported) {
    if (!known) {
        if (reported.insert(clip).second) logError("No sound clip named " + clip);
        return false;
    }
    // Sound off means silence: a one-shot asked for meanwhile is dropped rather than held back
    // to go off when sound comes on again. A loop starts paused and is heard from then on.
    return !(paused && !loop);
}

NullAudio::NullAudio(std::function<double()> now) : now_(std::move(now)) {}

double NullAudio::now() const {
    if (now_) return now_();
    return Engine::exists() ? Engine::get().clock().realTime : 0;
}

void NullAudio::addClip(const std::string& name, AudioClip clip) {
    clips_[name] = std::move(clip);
}

const AudioClip* NullAudio::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

int NullAudio::play(const std::string& name, float volume, bool loop) {
    const AudioClip* c = clip(name);
    const bool start = mayStart(c != nullptr, name, paused_, loop, unknown_);
    plays_.push_back({name, volume, loop, start});
    if (plays_.size() > kKeptPlays) plays_.pop_front();
    if (!start) return -1;
    if (!paused_)
        std::erase_if(channels_, [t = now()](const auto& kv) {
            return !kv.second.loop && t >= kv.second.end;
        });
    const double length = double(c->samples.size()) / AudioClip::kSampleRate;
    const int channel = nextChannel_++;
    channels_[channel] = {now() + length, loop, std::clamp(volume, 0.0f, 1.0f)};
    return channel;
}

void NullAudio::stop(int channel) {
    channels_.erase(channel);
}

bool NullAudio::isPlaying(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return false;
    return it->second.loop || (paused_ ? pausedAt_ : now()) < it->second.end;
}

void NullAudio::setChannelVolume(int channel, float volume) {
    if (auto it = channels_.find(channel); it != channels_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

float NullAudio::channelVolume(int channel) const {
    return isPlaying(channel) ? channels_.at(channel).volume : 0;
}

void NullAudio::pauseAll(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = now();
        return;
    }
    const double held = now() - pausedAt_;
    for (auto& [id, ch] : channels_)
        ch.end += held;
}

void NullAudio::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
}

std::unique_ptr<AudioSystem> makeNullAudio() {
    return std::make_unique<NullAudio>();
}

} // namespace eng
