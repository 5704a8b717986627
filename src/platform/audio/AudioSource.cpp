#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/audio/Audio.h"

namespace eng {

AudioSource::~AudioSource() {
    stop();
}

void AudioSource::play() {
    // Like any other part of an inactive object, a source that is not live stays silent.
    if (!Engine::exists() || !enabled() || !object().activeInHierarchy()) return;
    AudioSystem& audio = Engine::get().audio();
    if (channel_ >= 0) audio.stop(channel_); // playing again restarts the clip
    channel_ = audio.play(clip, volume, loop);
}

void AudioSource::stop() {
    if (channel_ >= 0 && Engine::exists()) Engine::get().audio().stop(channel_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    return channel_ >= 0 && Engine::exists() && Engine::get().audio().isPlaying(channel_);
}

void AudioSource::onLiveChanged(bool live) {
    if (!live) stop();
}

} // namespace eng
