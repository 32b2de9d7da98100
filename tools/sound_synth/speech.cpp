#include "tools/sound_synth/speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace brakko::synth {
namespace {

constexpr double kPi = 3.141592653589793;

// The samples of the line being said: eSpeak's synchronous callback carries no pointer of ours.
std::vector<short>* s_heard = nullptr;

int Collect(short* wav, int count, espeak_EVENT* /*events*/) {
    if (wav != nullptr && count > 0 && s_heard != nullptr) {
        s_heard->insert(s_heard->end(), wav, wav + count);
    }
    return 0;  // go on
}

[[noreturn]] void Fail(const char* what, const char* detail) {
    std::fprintf(stderr,
                 "brakko_sound_synth: eSpeak NG %s (%s); install libespeak-ng-dev and "
                 "espeak-ng-data (scripts/install-deps.sh)\n",
                 what, detail);
    std::exit(1);
}

bool WriteAll(int fd, const void* data, size_t bytes) {
    const char* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = write(fd, at, bytes);
        if (n <= 0) {
            return false;
        }
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t bytes) {
    char* at = static_cast<char*>(data);
    while (bytes > 0) {
        const ssize_t n = read(fd, at, bytes);
        if (n <= 0) {
            return false;
        }
        at += n;
        bytes -= size_t(n);
    }
    return true;
}

// In a child process: eSpeak carries state from one line to the next (its pitch flutter, the
// end of the last line) and cannot be restarted within a process, so each line is said by a
// fresh eSpeak, and the same words always give the same samples. Writes the rate, the sample
// count and the samples to `fd`; a rate of 0 says eSpeak could not start, -1 that the voice is
// missing, -2 that it said nothing.
[[noreturn]] void SayInChild(int fd, const SpokenLine& line, int pitch) {
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    std::vector<short> heard;
    if (rate > 0 && espeak_SetVoiceByName(line.voice) != EE_OK) {
        rate = -1;
    }
    if (rate > 0) {
        espeak_SetSynthCallback(&Collect);
        espeak_SetParameter(espeakRATE, line.wordsPerMinute, 0);
        espeak_SetParameter(espeakPITCH, pitch, 0);
        espeak_SetParameter(espeakRANGE, line.pitchRange, 0);
        espeak_SetParameter(espeakVOLUME, 100, 0);
        s_heard = &heard;
        const espeak_ERROR said =
            espeak_Synth(line.text, std::strlen(line.text) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, nullptr);
        if (said != EE_OK || heard.empty()) {
            rate = -2;
        }
    }
    const uint64_t count = heard.size();
    const bool sent = WriteAll(fd, &rate, sizeof rate) && WriteAll(fd, &count, sizeof count) &&
                      WriteAll(fd, heard.data(), heard.size() * sizeof(short));
    _exit(sent ? 0 : 1);
}

// The line's samples at eSpeak's own rate, which `rate` receives.
std::vector<short> Hear(const SpokenLine& line, int pitch, int& rate) {
    int fds[2];
    if (pipe(fds) != 0) {
        Fail("could not be run", "no pipe");
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        Fail("could not be run", "no process");
    }
    if (child == 0) {
        close(fds[0]);
        SayInChild(fds[1], line, pitch);
    }
    close(fds[1]);
    uint64_t count = 0;
    std::vector<short> heard;
    bool received = ReadAll(fds[0], &rate, sizeof rate) && rate > 0 &&
                    ReadAll(fds[0], &count, sizeof count) && count < (uint64_t(1) << 26);
    if (received) {
        heard.resize(size_t(count));
        received = ReadAll(fds[0], heard.data(), heard.size() * sizeof(short));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received) {
        Fail(rate == 0    ? "could not start"
             : rate == -1 ? "has no voice"
             : rate == -2 ? "said nothing for"
                          : "stopped while saying",
             rate == -1 ? line.voice : line.text);
    }
    return heard;
}

// Windowed-sinc resampling from `fromHz` to the synthesis rate, with the cutoff below the
// lower of the two Nyquist limits so nothing folds back.
std::vector<float> Resample(const std::vector<short>& in, int fromHz) {
    const double ratio = double(kSampleRate) / double(fromHz);
    const size_t outCount = size_t(std::ceil(double(in.size()) * ratio));
    const double cutoff = 0.45 * std::min(1.0, ratio);  // cycles per input sample
    constexpr int kTaps = 24;                           // each side
    std::vector<float> out(outCount, 0.0f);
    for (size_t o = 0; o < outCount; ++o) {
        const double center = double(o) / ratio;
        const long first = long(std::floor(center)) - kTaps + 1;
        double sum = 0.0;
        double weights = 0.0;
        for (long k = first; k < first + 2 * kTaps; ++k) {
            const double x = double(k) - center;
            const double window = 0.5 + 0.5 * std::cos(kPi * x / double(kTaps));
            const double sinc =
                std::fabs(x) < 1e-9 ? 1.0 : std::sin(2.0 * kPi * cutoff * x) / (kPi * x);
            const double w = (std::fabs(x) < kTaps ? window : 0.0) * sinc;
            weights += w;
            if (k >= 0 && size_t(k) < in.size()) {
                sum += w * double(in[size_t(k)]);
            }
        }
        out[o] = float(sum / weights / 32768.0);
    }
    return out;
}

std::vector<float> Say(const SpokenLine& line, int pitch) {
    int rate = 0;
    std::vector<short> heard = Hear(line, pitch, rate);
    // eSpeak pads the end of each line with silence; the tail is our own.
    while (!heard.empty() && std::abs(heard.back()) < 8) {
        heard.pop_back();
    }
    return Resample(heard, rate);
}

// Evens the voice out: a smooth level follower (5 ms attack, 120 ms release) pulls everything
// above `threshold` towards it at `ratio`, so short quiet syllables carry as far as loud ones.
void Compress(std::vector<float>& x, float threshold, float ratio) {
    const float attack = 1.0f - std::exp(-1.0f / (0.005f * kSampleRate));
    const float release = 1.0f - std::exp(-1.0f / (0.12f * kSampleRate));
    float level = 0.0f;
    for (float& s : x) {
        const float a = std::fabs(s);
        level += (a > level ? attack : release) * (a - level);
        if (level > threshold) {
            const float over = level / threshold;
            s *= std::pow(over, 1.0f / ratio - 1.0f);
        }
    }
}

}  // namespace

Buffer Speak(const SpokenLine& line) {
    assert(line.text != nullptr && line.tailSeconds >= 0.0f);
    // Two takes a little apart in pitch: said together they sound like one fuller voice.
    const std::vector<float> low = Say(line, line.pitch);
    const std::vector<float> high = Say(line, std::min(100, line.pitch + 4));
    const size_t voiced = std::max(low.size(), high.size());
    Buffer voice(float(voiced) / kSampleRate + line.tailSeconds, false);
    for (size_t i = 0; i < voiced; ++i) {
        const float a = i < low.size() ? low[i] : 0.0f;
        const float b = i < high.size() ? high[i] : 0.0f;
        voice.samples[i] = 0.6f * a + 0.4f * b;
    }
    HighPass(voice, 140.0f);  // no boom from the lowest formant
    LowPass(voice, 9000.0f);  // eSpeak's hiss above the voice
    Normalize(voice, 0.9f);
    Compress(voice.samples, 0.25f, 3.0f);
    // Presence: a touch of the voice's own edge (what a high pass leaves) brings it forward.
    Buffer edge = voice;
    HighPass(edge, 2500.0f);
    voice.Mix(edge, 0.5f);
    StereoRoom(voice, 0.25f, 0.18f);
    return voice;
}

Buffer OverBed(const Buffer& voice, const Buffer& bed, float bedGain, float voiceAt) {
    const size_t at = size_t(std::lround(voiceAt * kSampleRate));
    const size_t length = std::max(bed.samples.size(), at + voice.samples.size());
    Buffer out(float(length) / kSampleRate, false);
    out.samples.resize(length, 0.0f);  // exact, whatever the rounding of seconds
    out.MakeStereo();
    const std::vector<float>& bedRight = bed.IsStereo() ? bed.right : bed.samples;
    for (size_t i = 0; i < bed.samples.size(); ++i) {
        out.samples[i] += bedGain * bed.samples[i];
        out.right[i] += bedGain * bedRight[i];
    }
    const std::vector<float>& voiceRight = voice.IsStereo() ? voice.right : voice.samples;
    for (size_t i = 0; i < voice.samples.size(); ++i) {
        out.samples[at + i] += voice.samples[i];
        out.right[at + i] += voiceRight[i];
    }
    return out;
}

}  // namespace brakko::synth
