// TickingCounter: a number label that counts to each new value instead of jumping ("COLLECT
// 120", "+360"): an ease-out roll over a set time on unscaled time, with a small punch of the
// label as each count starts. One tween serves the counter's whole life and the text is built
// in a kept buffer, so counting allocates nothing after the first count. The counter must stay
// where it was bound (a member of its screen) and be killed before its label goes.
#pragma once

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace brakko {

class TickingCounter {
public:
    static constexpr float kPunch = 0.12f;  // the label's swell at a count's start, a fraction

    // The label shows prefix, number, suffix; a count lasts `seconds` (> 0).
    void Bind(engine::Text* label, std::string_view prefix, std::string_view suffix, float seconds);
    // Rolls from the number shown now to `value`. The same target again changes nothing.
    void CountTo(int64_t value);
    // Shows `value` at once, stopping a roll.
    void Show(int64_t value);
    // Ends a roll at its target: what the label promises is what is paid.
    void Finish();
    void Kill();

    int64_t shown() const { return shown_; }
    int64_t target() const { return to_; }
    bool counting() const { return tween_.IsPlaying(); }

private:
    void Write(int64_t value);

    engine::Ref<engine::Text> label_;
    std::string prefix_;
    std::string suffix_;
    std::string buffer_;
    float seconds_ = 0.3f;
    int64_t from_ = 0;
    int64_t to_ = 0;
    int64_t shown_ = 0;
    engine::TweenHandle tween_;
};

}  // namespace brakko
