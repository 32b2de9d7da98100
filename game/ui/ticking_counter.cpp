/*
 * Rolls a label's number by mapping one tween's progress, 0 to 1, onto the span from from_ to to_.
 * Bind comes first; CountTo then starts or restarts the tween, while Show and Finish pause it and
 * write at once. All text goes through Write, which also keeps shown_, the starting point of the
 * next roll.
 */
#include "game/ui/ticking_counter.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brakko {

void TickingCounter::Bind(engine::Text* label, std::string_view prefix, std::string_view suffix,
                          float seconds) {
    // The old tween carries the previous duration and is linked to the previous label, so it must
    // go; the next CountTo builds a new one.
    Kill();
    label_ = label;
    prefix_.assign(prefix);
    suffix_.assign(suffix);
    buffer_.reserve(prefix_.size() + suffix_.size() + 24);
    seconds_ = std::max(seconds, 0.01f);
}

void TickingCounter::Write(int64_t value) {
    shown_ = value;
    engine::Text* label = label_.Get();
    if (label == nullptr) {
        return;
    }
    // An int64_t needs at most 20 characters, sign included, so to_chars cannot run out of room.
    // It writes no terminator, hence the append up to end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.assign(prefix_);
    buffer_.append(digits, end);
    buffer_.append(suffix_);
    label->SetText(buffer_);
}

void TickingCounter::Show(int64_t value) {
    if (tween_.IsActive()) {
        tween_.Pause();
    }
    from_ = to_ = value;
    Write(value);
}

void TickingCounter::CountTo(int64_t value) {
    // A repeated target is ignored while its roll runs or once it is shown. After a Kill in
    // mid-roll shown_ differs from to_, so the same target starts a new roll.
    if (value == to_ && (counting() || value == shown_)) {
        return;
    }
    // A new target in mid-roll continues from the visible number: at 80 on the way to 100,
    // CountTo(200) rolls from 80 to 200.
    from_ = shown_;
    to_ = value;
    engine::Text* label = label_.Get();
    if (!tween_.IsActive()) {
        // The callback reads from_ and to_ on each step, which lets Restart serve new targets.
        // Without SetAutoKill(false) the finished tween would be gone.
        tween_ = engine::Tween::Float(0.0f, 1.0f, seconds_,
                                      [this](float p) {
                                          const double n =
                                              double(from_) + (double(to_) - double(from_)) * p;
                                          Write(int64_t(std::llround(n)));
                                      })
                     .SetEase(engine::Ease::OutCubic)
                     .SetUpdate(true)
                     .SetAutoKill(false)
                     .OnComplete([this] { Write(to_); });
        if (label != nullptr) {
            tween_.SetLink(&label->gameObject());
        }
        if (!tween_.IsActive()) {
            Write(to_);  // no tween manager: show the result at once
            return;
        }
    } else {
        tween_.Restart();
    }
    if (label != nullptr) {
        engine::Transform& t = label->transform();
        // A punch still running would leave the label off scale, and the next would start from
        // there; hence the kill and the return to 1.
        engine::Tween::KillTarget(&t);
        t.SetLocalScale(glm::vec3(1.0f));
        engine::Tween::PunchScale(t, glm::vec3(kPunch, kPunch, 0.0f), seconds_, 6, 0.5f)
            .SetUpdate(true);
    }
}

void TickingCounter::Finish() {
    if (tween_.IsPlaying()) {
        tween_.Pause();
    }
    Write(to_);
}

void TickingCounter::Kill() {
    tween_.Kill();
    tween_ = {};
}

}  // namespace brakko
