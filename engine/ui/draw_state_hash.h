// UiStateHash: a running 64-bit hash over what the UI draws from (the layout fields, the
// transforms, the widgets' values), so the UI system can tell a frame that would draw the same
// list from one that would not and skip the rebuild. Any change of an input changes the hash
// (short of a 64-bit collision); a change that draws the same costs one needless rebuild.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

class UiStateHash {
public:
    // Eight bytes at a time (a multiply and a shift each): the check runs every frame over
    // every shown element, so it must cost far less than the rebuild it saves.
    void AddBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        if (size > 0) {
            uint64_t word = 0;
            std::memcpy(&word, p, size);
            Mix(word ^ (uint64_t(size) << 56));
        }
    }
    void Add(std::string_view text) {
        Add(text.size());
        AddBytes(text.data(), text.size());
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) { AddBytes(&value, sizeof value); }
    uint64_t value() const { return value_; }

private:
    void Mix(uint64_t word) {
        value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 29;
    }

    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace engine
