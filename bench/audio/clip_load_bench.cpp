// Loading the game's clips into the mixer on SDL's dummy driver, as start-up does: the shipped
// files (48 kHz stereo, the mixer's own format) against the same clips in the format they had
// before (22.05 kHz mono), which the mixer must resample and widen as it loads them.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> WavFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".wav") {
            files.push_back(entry.path());
        }
    }
    return files;
}

// The shipped clips rewritten at 22.05 kHz mono (the two channels averaged, linear
// interpolation), once, into a folder of their own.
fs::path OldFormatCopies(const std::vector<fs::path>& shipped) {
    const fs::path folder = fs::temp_directory_path() / "brakko_bench_clips_22k_mono";
    fs::create_directories(folder);
    for (const fs::path& file : shipped) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::ReadWholeFile(file.string(), bytes, error) || bytes.size() < 44) {
            continue;
        }
        const auto* frames = reinterpret_cast<const int16_t*>(bytes.data() + 44);
        const size_t count = (bytes.size() - 44) / 4;
        std::vector<int16_t> mono(size_t(double(count) * 22050.0 / 48000.0));
        for (size_t i = 0; i < mono.size(); ++i) {
            const double at = double(i) * 48000.0 / 22050.0;
            const size_t k = std::min(size_t(at), count - 1);
            mono[i] = int16_t((int(frames[2 * k]) + int(frames[2 * k + 1])) / 2);
        }
        const std::vector<uint8_t> image = engine::EncodeWav(mono, 1, 22050);
        std::ofstream(folder / file.filename(), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    return folder;
}

void LoadAll(benchmark::State& state, const std::vector<fs::path>& files) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AudioMixer mixer;
    if (mixer.isSilent()) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    size_t pcm = 0;
    size_t converted = 0;
    for (auto _ : state) {
        pcm = 0;
        converted = 0;
        for (const fs::path& file : files) {
            std::string error;
            engine::AudioClipPtr clip = mixer.LoadClip(file.string(), error);
            if (!clip) {
                state.SkipWithError(error.c_str());
                return;
            }
            pcm += clip->pcmBytes();
            converted += clip->pcmBytes() + 44 != fs::file_size(file) ? 1 : 0;
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["clips"] = double(files.size());
    state.counters["clips_converted"] = double(converted);
    state.counters["pcm_MB"] = double(pcm) / (1024.0 * 1024.0);
}

void BM_LoadShippedClips(benchmark::State& state) {
    LoadAll(state, WavFiles(BRAKKO_SOUND_DIR));
}
BENCHMARK(BM_LoadShippedClips)->Unit(benchmark::kMillisecond);

void BM_LoadClipsIn22kMono(benchmark::State& state) {
    static const fs::path folder = OldFormatCopies(WavFiles(BRAKKO_SOUND_DIR));
    LoadAll(state, WavFiles(folder));
}
BENCHMARK(BM_LoadClipsIn22kMono)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
