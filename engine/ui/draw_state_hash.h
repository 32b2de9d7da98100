// UiStateHash: a running 64-bit FNV-1a over what the UI draws from (the layout fields, the
// transforms, the widgets' values), so the UI system can tell a frame that would draw the same
// list from one that would not and skip the rebuild. Any change of an input changes the hash
// (short of a 64-bit collision); a change that draws the same costs one needless rebuild.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class UiStateHash {
public:
    void AddBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ p[i]) * 1099511628211ull;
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
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace engine
