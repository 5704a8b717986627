// The SDL2_mixer output. Without a device it goes on as the silent output.
#include "platform/Log.h"
#include "platform/audio/NullAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <limits>
#include <map>

namespace eng {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
// Keeps the largest handle within an int: 8388606 * 256 + 255 is 2147483391, just below the limit
// of 2147483647.
constexpr int kGenerations = std::numeric_limits<int>::max() / kMaxChannels - 1;
constexpr int kMixVolume = MIX_MAX_VOLUME;

int mixVolume(float v) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6 and
    // so 90.
    return int(std::clamp(v, 0.0f, 1.0f) * kMixVolume + 0.5f);
}

// Plays named clips on the mixer's channels and gives out a handle for each sound started. If the
// device cannot be opened, silent_ is set and the public methods pass their calls on to it.
class MixerAudio : public AudioSystem {
  public:
    MixerAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            goSilent();
            return;
        }
        if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
            // Comes before the subsystem is quit, so that the log shows the error from opening the
            // device.
            goSilent();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        // The device may run in another format than the one asked for; convert() aims at what is
        // reported here.
        Mix_QuerySpec(&freq_, &format_, &outChannels_);
        handles_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), -1);
    }

    ~MixerAudio() override {
        if (silent_) return;
        // Channels read straight from the clips' memory, so they stop before it is freed. The
        // chunks in turn go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [name, c] : clips_)
            Mix_FreeChunk(c.chunk);
        clips_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void addClip(const std::string& name, AudioClip clip) override {
        if (silent_) return silent_->addClip(name, std::move(clip));
        // A name added again replaces its clip. The old one goes first, so if the new one cannot
        // be converted the name is left without a clip.
        if (auto it = clips_.find(name); it != clips_.end()) {
            Mix_FreeChunk(it->second.chunk); // halts the channels that play it
            clips_.erase(it);
        }
        Converted c;
        if (!convert(clip, c)) {
            logError("Sound clip " + name + " cannot be converted: " + SDL_GetError());
            return;
        }
        // Moving the vector keeps its memory where it is, so the chunk's pointer into it stays
        // valid; a copy would leave it pointing at the old buffer.
        clips_.emplace(name, std::move(c));
    }

    int play(const std::string& name, float volume, bool loop) override {
        if (silent_) return silent_->play(name, volume, loop);
        auto it = clips_.find(name);
        if (!mayStart(it != clips_.end(), name, paused_, loop, unknown_)) return -1;
        int ch = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
        // With every channel busy, more are allocated and the sound is tried once more.
        if (ch < 0 && growChannels()) ch = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
        if (ch < 0) return -1;
        Mix_Volume(ch, mixVolume(volume));
        // A sound started during a pause waits with the others until pauseAll(false).
        if (paused_) Mix_Pause(ch);
        // A handle names the channel and this use of it, so a source whose sound has ended
        // cannot stop the next sound given the same channel.
        generation_ = generation_ % kGenerations + 1;
        // Generation 3 on channel 5 gives 773. Generations run from 1 to kGenerations and then
        // start over at 1.
        const int handle = generation_ * kMaxChannels + ch;
        handles_[size_t(ch)] = handle;
        return handle;
    }

    void stop(int handle) override {
        if (silent_) return silent_->stop(handle);
        if (int ch = channelOf(handle); ch >= 0) Mix_HaltChannel(ch);
    }

    bool isPlaying(int handle) const override {
        if (silent_) return silent_->isPlaying(handle);
        const int ch = channelOf(handle);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    void setChannelVolume(int handle, float volume) override {
        if (silent_) return silent_->setChannelVolume(handle, volume);
        if (int ch = channelOf(handle); ch >= 0) Mix_Volume(ch, mixVolume(volume));
    }

    void pauseAll(bool paused) override {
        if (silent_) return silent_->pauseAll(paused);
        paused_ = paused;
        paused ? Mix_Pause(-1) : Mix_Resume(-1);
    }
    bool paused() const override { return silent_ ? silent_->paused() : paused_; }

    void setMasterVolume(float v) override {
        if (silent_) return silent_->setMasterVolume(v);
        master_ = std::clamp(v, 0.0f, 1.0f);
        Mix_MasterVolume(mixVolume(master_));
    }
    float masterVolume() const override { return silent_ ? silent_->masterVolume() : master_; }

  private:
    /// A clip in the device's format; the chunk points into `pcm`.
    struct Converted {
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    void goSilent() {
        logInfo(std::string("No sound device, playing silently: ") + SDL_GetError());
        silent_ = std::make_unique<NullAudio>();
    }

    // Turns a mono 16-bit clip into the device's rate, format and channel count.
    bool convert(const AudioClip& clip, Converted& out) const {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, format_,
                              Uint8(outChannels_), freq_) < 0)
            return false;
        cvt.len = int(clip.samples.size() * sizeof(int16_t));
        // SDL converts in place, so the buffer must have room for the largest intermediate size,
        // len * len_mult.
        out.pcm.resize(size_t(cvt.len) * size_t(cvt.len_mult));
        std::copy_n(reinterpret_cast<const Uint8*>(clip.samples.data()), cvt.len, out.pcm.begin());
        cvt.buf = out.pcm.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
        out.pcm.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
        // The mixer does not copy this memory, so the pointer is taken only after the last resize.
        out.chunk = Mix_QuickLoad_RAW(out.pcm.data(), Uint32(out.pcm.size()));
        return out.chunk != nullptr;
    }

    // Doubles the channels, 16 to 32 and so on up to 256. Returns false at the limit or when the
    // mixer gives no more.
    bool growChannels() {
        const size_t now = handles_.size();
        if (now >= size_t(kMaxChannels)) return false;
        handles_.resize(size_t(Mix_AllocateChannels(int(std::min(now * 2, size_t(kMaxChannels))))),
                        -1);
        return handles_.size() > now;
    }

    // Handle 773 belongs to channel 5. Once that channel is reused with handle 1029, the stored
    // value differs and 773 yields -1, so calls with an old handle do nothing.
    int channelOf(int handle) const {
        if (handle < 0) return -1;
        const int ch = handle % kMaxChannels;
        return size_t(ch) < handles_.size() && handles_[size_t(ch)] == handle ? ch : -1;
    }

    // Set only during construction; a device that appears later is not picked up.
    std::unique_ptr<NullAudio> silent_;
    std::map<std::string, Converted> clips_;
    std::vector<int> handles_; ///< per mixer channel, the handle of its latest use
    std::set<std::string> unknown_;
    int generation_ = 0;
    int freq_ = 0, outChannels_ = 0;
    Uint16 format_ = 0;
    bool paused_ = false;
    float master_ = 1;
};

} // namespace

std::unique_ptr<AudioSystem> makeMixerAudio() {
    return std::make_unique<MixerAudio>();
}

} // namespace eng
