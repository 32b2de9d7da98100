#include "game/services/varnok_remote_config.h"

#include "engine/platform/remote_config_source.h"

#include <charconv>
#include <cmath>

namespace brakko {
namespace {

const engine::RemoteConfigSource* ReadySource() {
    const engine::RemoteConfigSource* s = engine::CurrentRemoteConfigSource();
    return s != nullptr && s->IsReady() ? s : nullptr;
}

bool FindText(std::string_view key, std::string_view& text) {
    const engine::RemoteConfigSource* s = ReadySource();
    return s != nullptr && s->GetString(key, text);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims white space and a leading '+', which from_chars refuses.
std::string_view NumberText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

template <class N>
bool ParseNumber(std::string_view text, N& out) {
    text = NumberText(text);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

}  // namespace

bool VarnokRemoteConfig::InitSuccess() {
    return ReadySource() != nullptr;
}

std::string VarnokRemoteConfig::GetStringConfig(std::string_view key,
                                                std::string_view defaultValue) {
    std::string_view text;
    return std::string(FindText(key, text) ? text : defaultValue);
}

bool VarnokRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    const engine::RemoteConfigSource* s = ReadySource();
    bool value = false;
    return s != nullptr && s->GetBool(key, value) ? value : defaultValue;
}

int32_t VarnokRemoteConfig::GetIntConfig(std::string_view key, int32_t defaultValue) {
    std::string_view text;
    int32_t value = 0;
    return FindText(key, text) && ParseNumber(text, value) ? value : defaultValue;
}

float VarnokRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    std::string_view text;
    float value = 0.0f;
    if (!FindText(key, text) || !ParseNumber(text, value) || !std::isfinite(value)) {
        return defaultValue;
    }
    return value;
}

}  // namespace brakko
