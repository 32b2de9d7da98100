// LibraryClock: wall time the frame thread spends inside the libraries' own per-frame calls
// (the crowd update and the physics step), summed only while a benchmark has switched it on,
// so a frame's cost can be set against the libraries' on exactly the same frames. Switched
// off (always, outside benchmarks) a scope costs one flag test.
#pragma once

#include <chrono>

namespace engine {

struct LibraryClock {
    static inline bool enabled = false;
    static inline double micros = 0.0;  // summed while enabled; reset by the reader

    // Adds the wall time from construction to destruction while the clock is on.
    class Scope {
    public:
        Scope() : on_(enabled) {
            if (on_) {
                begin_ = std::chrono::steady_clock::now();
            }
        }
        ~Scope() {
            if (on_) {
                micros += std::chrono::duration<double, std::micro>(
                              std::chrono::steady_clock::now() - begin_)
                              .count();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool on_;
        std::chrono::steady_clock::time_point begin_;
    };
};

}  // namespace engine
