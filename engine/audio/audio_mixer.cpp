/*
 * Decodes sounds, deals them out to a fixed pool of channels and keeps volume, panning and music
 * in step with the game. An entry in channels_ describes the SDL_mixer channel of the same index,
 * and open_ decides whether the device or the clock says when a sound has ended. Play picks a
 * channel, fills its entry and then starts the device; Update later frees ended channels and moves
 * the sounding ones. Entries hold raw owner pointers, so a source must call StopAllOf before it
 * goes, while clips and the current track are held by shared references.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "engine/core/recycling_heap.h"
#include "engine/core/time.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace engine {
namespace {

void* SdlAllocate(size_t bytes) {
    return recycling_heap::Allocate(bytes);
}
void* SdlAllocateZeroed(size_t count, size_t bytes) {
    // The product can wrap around, and dividing it back shows that: with a 64-bit size_t, 2^33
    // blocks of 2^33 bytes wrap to 0, and 0 / 2^33 is not 2^33. A zero size skips the division.
    const size_t total = count * bytes;
    if (bytes != 0 && total / bytes != count) {
        return nullptr;
    }
    void* block = recycling_heap::Allocate(total);
    if (block != nullptr) {
        // A reused block still holds old bytes, and SDL expects calloc behaviour here.
        std::memset(block, 0, total);
    }
    return block;
}
void* SdlReallocate(void* block, size_t bytes) {
    return recycling_heap::Reallocate(block, bytes);
}

// Before main, so no SDL block comes from another heap: SDL_mixer allocates an effect record
// each time a channel starts with a position, and the recycling heap makes that a reuse.
[[maybe_unused]] const bool kSdlOnRecyclingHeap =
    (SDL_SetMemoryFunctions(SdlAllocate, SdlAllocateZeroed, SdlReallocate, recycling_heap::Free),
     true);

// As an end time this keeps Now() < endTime true, so loops need no case of their own in silent
// mode.
constexpr double kForever = std::numeric_limits<double>::infinity();
bool s_reportedNoDevice = false;

// ALSA writes a line to stderr for every step of a failed device search (a machine with no
// sound card prints a dozen). They are counted and the first is kept for one log line.
int s_alsaErrors = 0;
std::string s_firstAlsaError;

void CountAlsaError(const char* file, int line, const char* /*function*/, int /*err*/,
                    const char* format, ...) {
    // Only the first message is formatted, cut to 255 characters; later ones just raise the count.
    if (s_alsaErrors++ == 0) {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        s_firstAlsaError = std::string(file) + ":" + std::to_string(line) + ": " + text;
    }
}

// The ALSA lines of a device search as a note for the one audio log line ("" when quiet).
std::string TakeAlsaNote() {
    if (s_alsaErrors == 0) {
        return "";
    }
    const std::string note = "; ALSA reported " + std::to_string(s_alsaErrors) +
                             " problems, the first: " + s_firstAlsaError;
    // Zeroing the count lets the next device search record its own first error; the old text is
    // not read while the count is 0.
    s_alsaErrors = 0;
    return note;
}

double Now() {
    return Time::unscaledTimeAsDouble();
}

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64; values outside the range are clamped.
int ToMixVolume(float volume) {
    return std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// A tiny positive fade would round to 0 ms, so 1 ms is the least: 0.0002 s gives 0.2, rounds to 0
// and becomes 1.
int Milliseconds(float seconds) {
    return std::max(1, int(std::lround(seconds * 1000.0f)));
}

}  // namespace

// The channel pool is sized before the device is tried, so silent mode has the same number of
// channels. Each early return leaves open_ false, which is what selects silent mode.
AudioMixer::AudioMixer(const AudioMixerSettings& settings)
    : channels_(size_t(std::clamp(settings.channels, 1, 256))) {
    // Installed before SDL starts its audio, since the device search begins there.
    snd_lib_error_set_handler(&CountAlsaError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Taken even when nothing will be logged, so these errors are not counted again in a later
        // attempt.
        const std::string alsa = TakeAlsaNote();
        if (!s_reportedNoDevice) {
            s_reportedNoDevice = true;
            EngineLogWarning(std::string("audio: no audio device (") + SDL_GetError() +
                             "); the game runs silent" + alsa);
        }
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // The mixer's format is fixed at what the game's clips are written in (16-bit stereo at
    // settings.frequency), so a clip loads as it is, with no conversion. A device that runs at
    // another rate gets the finished mix converted by SDL's own stream, once, as it plays.
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames, nullptr,
                            0) != 0) {
        const std::string alsa = TakeAlsaNote();
        if (!s_reportedNoDevice) {
            s_reportedNoDevice = true;
            EngineLogWarning(std::string("audio: cannot open the audio device (") + Mix_GetError() +
                             "); the game runs silent" + alsa);
        }
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (const std::string alsa = TakeAlsaNote(); !alsa.empty()) {
        EngineLogInfo("audio: device open" + alsa);
    }
    open_ = true;
    // SDL_mixer starts with 8 channels of its own; this matches its count to channels_, whose
    // indices are passed to it directly.
    Mix_AllocateChannels(channelCount());
    // SDL_mixer makes a channel's position record on its first positional play and an effect
    // record on each one: making and dropping them all now leaves every channel's memory
    // waiting in the recycling heap, so positional plays in a frame allocate nothing.
    for (int i = 0; i < channelCount(); ++i) {
        // The values only have to differ from 0, 0, which would remove the effect instead of
        // making it. Dropping waits for a second loop, because a record freed at once could be
        // reused for the next channel and leave a single block in the heap.
        Mix_SetPosition(i, 90, 1);
    }
    for (int i = 0; i < channelCount(); ++i) {
        Mix_SetPosition(i, 0, 0);
    }
    Uint16 format = 0;
    int outChannels = 0;
    // MakeClip needs this rate to turn a byte count into seconds.
    Mix_QuerySpec(&frequency_, &format, &outChannels);
}

AudioMixer::~AudioMixer() {
    if (!open_) {
        return;
    }
    // Playback halts before the references are dropped, so SDL_mixer is not reading samples or a
    // stream that is being freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channels_.clear();
    music_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer* AudioMixer::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<AudioMixer>() : nullptr;
}

// --- Clips and tracks ---

AudioClipPtr AudioMixer::LoadClip(const std::string& path, std::string& error) {
    if (!open_) {
        // Silent: only the length is kept, which a WAV's header gives without its samples.
        const float length = ProbeSoundFile(path, error);
        if (length < 0.0f) {
            error =
                "clip '" + path + "': " + (error.empty() ? "not a WAV or Ogg Vorbis sound" : error);
            return nullptr;
        }
        return AudioClipPtr(new AudioClip(path, nullptr, length));
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        return nullptr;
    }
    // The bytes may go when this returns, as a clip is decoded in full during the call; music is
    // different and keeps its bytes.
    return MakeClip(path, bytes, error);
}

AudioClipPtr AudioMixer::CreateClip(std::string_view name, std::span<const uint8_t> encoded,
                                    std::string& error) {
    return MakeClip(name, encoded, error);
}

AudioClipPtr AudioMixer::CreateClipFromPcm(std::string_view name, std::span<const int16_t> samples,
                                           int channels, int sampleRate, std::string& error) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        error = "clip '" + std::string(name) + "': 1 or 2 channels and a positive rate needed";
        return nullptr;
    }
    return MakeClip(name, EncodeWav(samples, channels, sampleRate), error);
}

AudioClipPtr AudioMixer::MakeClip(std::string_view name, std::span<const uint8_t> encoded,
                                  std::string& error) {
    if (!open_) {
        const float length = ProbeSoundLength(encoded);
        if (length < 0.0f) {
            error = "clip '" + std::string(name) + "': not a WAV or Ogg Vorbis sound";
            return nullptr;
        }
        return AudioClipPtr(new AudioClip(name, nullptr, length));
    }
    // The RWops reads the caller's memory without copying it. The 1 passed to the loader makes it
    // close the RWops, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        error = "clip '" + std::string(name) + "': " + Mix_GetError();
        return nullptr;
    }
    // Two channels of two bytes per sample: at 48000 Hz that is 192000 bytes a second, so a
    // 96000-byte chunk lasts 0.5 s.
    const float bytesPerSecond = float(frequency_) * 2.0f * 2.0f;
    return AudioClipPtr(new AudioClip(name, chunk, float(chunk->alen) / bytesPerSecond));
}

MusicTrackPtr AudioMixer::LoadMusic(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        return nullptr;
    }
    return MakeMusic(path, std::move(bytes), error);
}

MusicTrackPtr AudioMixer::CreateMusicFromPcm(std::string_view name,
                                             std::span<const int16_t> samples, int channels,
                                             int sampleRate, std::string& error) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        error = "music '" + std::string(name) + "': 1 or 2 channels and a positive rate needed";
        return nullptr;
    }
    return MakeMusic(name, EncodeWav(samples, channels, sampleRate), error);
}

MusicTrackPtr AudioMixer::MakeMusic(std::string_view name, std::vector<uint8_t> bytes,
                                    std::string& error) {
    // Probed before the bytes are moved into the track. A negative result is an error only in
    // silent mode; with a device, SDL_mixer may still know the format, and the length starts at 0.
    const float probed = ProbeSoundLength(bytes);
    MusicTrackPtr track(new MusicTrack(name, std::move(bytes), std::max(probed, 0.0f)));
    if (!open_) {
        if (probed < 0.0f) {
            error = "music '" + std::string(name) + "': not a WAV or Ogg Vorbis sound";
            return nullptr;
        }
        return track;
    }
    // Points at the track's own bytes, not the emptied parameter, because the stream goes on
    // reading them during playback.
    SDL_RWops* rw = SDL_RWFromConstMem(track->bytes_.data(), int(track->bytes_.size()));
    track->music_ = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (track->music_ == nullptr) {
        error = "music '" + std::string(name) + "': " + Mix_GetError();
        return nullptr;
    }
    const double duration = Mix_MusicDuration(track->music_);
    // SDL_mixer returns a negative duration when it can't tell, and then the probed length stands.
    if (duration > 0.0) {
        track->length_ = float(duration);
    }
    return track;
}

// --- Music ---

void AudioMixer::PlayMusic(const MusicTrackPtr& track, bool loop, float fadeInSeconds) {
    if (!track) {
        return;
    }
    music_ = track;
    // Filled in with a device too, though isMusicPlaying reads it only in silent mode. Replacing
    // the whole struct also cancels the fade of the track before.
    silentMusic_ = SilentMusic{true, loop ? kForever : Now() + track->length(), 0.0, false};
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    Mix_VolumeMusic(ToMixVolume(musicVolume_));
    // For music a count of 1 plays once, unlike Mix_PlayChannel, where the number counts repeats
    // and 0 plays once.
    const int loops = loop ? -1 : 1;
    if (fadeInSeconds > 0.0f) {
        Mix_FadeInMusic(track->music(), loops, Milliseconds(fadeInSeconds));
    } else {
        Mix_PlayMusic(track->music(), loops);
    }
}

void AudioMixer::FadeOutMusic(float seconds) {
    if (seconds <= 0.0f) {
        StopMusic();
        return;
    }
    // A silent fade under way keeps its end: one of 2 s begun at 10 still ends at 12 if another
    // call comes at 11. The track stays referenced until Update sees that it has stopped.
    if (silentMusic_.playing && !silentMusic_.fadingOut) {
        silentMusic_.fadingOut = true;
        silentMusic_.fadeOutEnd = Now() + seconds;
    }
    if (open_) {
        Mix_FadeOutMusic(Milliseconds(seconds));
    }
}

void AudioMixer::StopMusic() {
    silentMusic_ = SilentMusic{};
    if (open_) {
        // Halted before the reference goes, since dropping the last one frees the stream.
        Mix_HaltMusic();
    }
    music_.reset();
}

void AudioMixer::SetMusicVolume(float volume) {
    // Stored as well as applied, so PlayMusic can set it again and a silent mixer still reports
    // it.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(ToMixVolume(musicVolume_));
    }
}

bool AudioMixer::isMusicPlaying() const {
    if (open_) {
        return Mix_PlayingMusic() != 0;
    }
    const double now = Now();
    return silentMusic_.playing && now < silentMusic_.endTime &&
           !(silentMusic_.fadingOut && now >= silentMusic_.fadeOutEnd);
}

bool AudioMixer::isMusicFadingOut() const {
    if (open_) {
        return Mix_FadingMusic() == MIX_FADING_OUT;
    }
    // The flag outlives the fade until Update clears it, so the end times are checked as well.
    return silentMusic_.fadingOut && isMusicPlaying();
}

// --- Channels ---

bool AudioMixer::ChannelBusy(int channel) const {
    const Channel& c = channels_[size_t(channel)];
    if (!c.clip) {
        return false;
    }
    return open_ ? Mix_Playing(channel) != 0 : Now() < c.endTime;
}

// Takes the first idle channel, else the non-looping sound that started earliest. With starts of
// 3.0, 1.0 (looping) and 2.0 it returns index 2; if every channel loops it returns -1. It stops
// nothing itself: starting a new sound on the channel cuts the old one.
int AudioMixer::PickChannel() const {
    int oldest = -1;
    for (int i = 0; i < channelCount(); ++i) {
        if (!ChannelBusy(i)) {
            return i;
        }
        const Channel& c = channels_[size_t(i)];
        if (!c.loop && (oldest < 0 || c.startTime < channels_[size_t(oldest)].startTime)) {
            oldest = i;
        }
    }
    return oldest;
}

int AudioMixer::Play(AudioSource& owner, const AudioClipPtr& clip, bool loop, bool oneShot,
                     float volume, float pitch) {
    if (!clip) {
        return -1;
    }
    const int ch = PickChannel();
    if (ch < 0) {
        return -1;
    }
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        // Fetched before the entry is touched, so a failure here leaves the sound on the chosen
        // channel playing.
        chunk = clip->ChunkFor(pitch);
        if (chunk == nullptr) {
            return -1;
        }
        // A chunk other than the clip's own is a resampled copy, which ReleasePitch must be able
        // to find later.
        if (chunk != clip->chunk_) {
            TrackPitched(clip);
        }
    }
    Channel& c = channels_[size_t(ch)];
    c.owner = &owner;
    c.clip = clip;
    c.startTime = Now();
    c.endTime = loop ? kForever : c.startTime + clip->LengthAt(pitch);
    c.volumeScale = volume;
    c.loop = loop;
    c.oneShot = oneShot;
    // Matches no real angle or distance, so a position equal to that of the channel's previous
    // sound is still sent.
    c.lastAngle = -1;
    c.lastDistance = -1;
    if (open_) {
        // Started before the position is set, because SDL_mixer drops a channel's effects when its
        // old sound is cut.
        Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
        ApplyVolume(ch);
        ApplyPosition(ch);
    }
    return ch;
}

// Weak pointers let a clip die while listed. Expired entries are removed only when a new clip is
// added, which keeps the list from growing with dead ones.
void AudioMixer::TrackPitched(const AudioClipPtr& clip) {
    for (const std::weak_ptr<AudioClip>& tracked : pitchedClips_) {
        if (tracked.lock() == clip) {
            return;
        }
    }
    std::erase_if(pitchedClips_, [](const std::weak_ptr<AudioClip>& c) { return c.expired(); });
    pitchedClips_.push_back(clip);
}

void AudioMixer::ReleasePitch(float pitch) {
    if (!open_) {
        return;
    }
    for (const std::weak_ptr<AudioClip>& tracked : pitchedClips_) {
        if (AudioClipPtr clip = tracked.lock()) {
            clip->DropIdleCopy(pitch);
        }
    }
}

// Expects a valid index and a sound that has ended or been halted, since clearing the entry may
// drop the last reference to its clip.
void AudioMixer::Release(int channel) {
    Channel& c = channels_[size_t(channel)];
    if (open_ && c.lastAngle >= 0) {
        Mix_SetPosition(channel, 0, 0);
    }
    c = Channel{};
}

void AudioMixer::StopChannel(int channel) {
    if (channel < 0 || channel >= channelCount()) {
        return;
    }
    if (open_) {
        Mix_HaltChannel(channel);
    }
    Release(channel);
}

void AudioMixer::StopAllOf(const AudioSource& owner) {
    for (int i = 0; i < channelCount(); ++i) {
        // Matches by owner alone, so ended channels not yet released also lose their pointer to
        // the source.
        if (channels_[size_t(i)].owner == &owner) {
            StopChannel(i);
        }
    }
}

// The owner is compared because a channel number goes stale: the channel may since have been given
// to another source.
bool AudioMixer::IsPlaying(int channel, const AudioSource& owner) const {
    return channel >= 0 && channel < channelCount() && channels_[size_t(channel)].owner == &owner &&
           ChannelBusy(channel);
}

bool AudioMixer::IsAnyPlaying(const AudioSource& owner) const {
    for (int i = 0; i < channelCount(); ++i) {
        if (channels_[size_t(i)].owner == &owner && ChannelBusy(i)) {
            return true;
        }
    }
    return false;
}

int AudioMixer::PlayingClips(const AudioSource& owner, std::span<const AudioClip*> out) const {
    int count = 0;
    for (int i = 0; i < channelCount(); ++i) {
        if (channels_[size_t(i)].owner == &owner && ChannelBusy(i)) {
            if (size_t(count) < out.size()) {
                // The pointers are borrowed from the channels and don't keep the clips alive.
                out[size_t(count)] = channels_[size_t(i)].clip.get();
            }
            ++count;
        }
    }
    return count;
}

void AudioMixer::Refresh(const AudioSource& owner) {
    if (!open_) {
        return;
    }
    for (int i = 0; i < channelCount(); ++i) {
        if (channels_[size_t(i)].owner == &owner) {
            ApplyVolume(i);
            ApplyPosition(i);
        }
    }
}

void AudioMixer::ApplyVolume(int channel) {
    const Channel& c = channels_[size_t(channel)];
    // The two factors multiply: a source at 0.5 with a one-shot scale of 0.5 gives 0.25, which is
    // 32 of 128.
    const float v = c.owner->mute() ? 0.0f : c.owner->volume() * c.volumeScale;
    Mix_Volume(channel, ToMixVolume(v));
}

// Leaves angle and distance at -1 for a sound that isn't spatial or has no listener, which removes
// the effect. Otherwise it sends SDL_mixer a whole-degree angle and a distance of 0 to 255.
void AudioMixer::ApplyPosition(int channel) {
    Channel& c = channels_[size_t(channel)];
    int angle = -1;
    int distance = -1;
    if (c.owner->spatial() && listener_ != nullptr) {
        const Transform& ear = listener_->transform();
        // The inverse rotation turns the world offset into the listener's own axes, with z ahead
        // and x to the right.
        const glm::vec3 rel =
            glm::inverse(ear.rotation()) * (c.owner->transform().position() - ear.position());
        const float d = glm::length(rel);
        const float near = c.owner->minDistance();
        // Kept above near so that equal distances don't divide by zero.
        const float far = std::max(c.owner->maxDistance(), near + 0.001f);
        // With near 1 and far 50, a source at 25.5 gives 255 * 24.5 / 49 = 127.5, cut to 127.
        distance = d <= near ? 0 : d >= far ? 255 : int(255.0f * (d - near) / (far - near));
        // Mix_SetPosition: 0 degrees is in front, 90 to the right.
        const float degrees = d > 1e-4f ? glm::degrees(std::atan2(rel.x, rel.z)) : 0.0f;
        // Wraps into 0..359, as % keeps the sign in C++: -90, to the left, becomes 270.
        angle = (int(std::lround(degrees)) % 360 + 360) % 360;
    }
    // A source that hasn't moved relative to the listener costs no SDL_mixer call.
    if (angle == c.lastAngle && distance == c.lastDistance) {
        return;
    }
    if (angle < 0) {
        Mix_SetPosition(channel, 0, 0);
    } else {
        Mix_SetPosition(channel, Sint16(angle), Uint8(distance));
    }
    c.lastAngle = angle;
    c.lastDistance = distance;
}

void AudioMixer::Update() {
    for (int i = 0; i < channelCount(); ++i) {
        Channel& c = channels_[size_t(i)];
        if (!c.clip) {
            continue;
        }
        if (!ChannelBusy(i)) {
            Release(i);
        } else if (open_) {
            // Transforms move without telling the mixer, so position is polled here; volume is
            // not, because the source's setters call Refresh.
            ApplyPosition(i);
        }
    }
    if (music_ && !isMusicPlaying()) {
        music_.reset();
        silentMusic_ = SilentMusic{};
    }
}

}  // namespace engine
