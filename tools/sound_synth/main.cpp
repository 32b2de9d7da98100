// brakko_sound_synth OUTPUT_FOLDER: renders every game clip into OUTPUT_FOLDER as WAV files.
#include <chrono>
#include <cstdio>

#include "tools/sound_synth/catalogue.h"

// Returns 2 for a wrong argument count, 1 when WriteClips reports failure and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brakko_sound_synth OUTPUT_FOLDER\n");
        return 2;
    }
    // The steady clock is not moved by changes to the system time, so the duration cannot come out
    // negative.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    uint64_t bytes = 0;
    if (!brakko::synth::WriteClips(argv[1], error, &bytes)) {
        std::fprintf(stderr, "brakko_sound_synth: %s\n", error.c_str());
        return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // Reached only after success, so the summary on stdout never follows an error.
    std::printf("brakko_sound_synth: %zu clips, %.2f MB in %s, %lld ms\n",
                brakko::synth::Clips().size(), double(bytes) / (1024.0 * 1024.0), argv[1],
                static_cast<long long>(ms));
    return 0;
}
