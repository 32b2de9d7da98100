/*
 * Holds the parts of Singleton that do not depend on T: the installed resource loader, class names
 * as text and an error message. Instance() uses them when its search finds no live object.
 */
#include "game/common/singleton.h"

#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace brakko {
namespace {

SingletonResourceLoader& Loader() {
    static SingletonResourceLoader loader;
    return loader;
}

}  // namespace

void SetSingletonResourceLoader(SingletonResourceLoader loader) {
    Loader() = std::move(loader);
}

namespace singleton_detail {

engine::GameObject* LoadResource(std::string_view path) {
    // Calling an empty std::function would throw, so no loader gives null.
    return Loader() ? Loader()(path) : nullptr;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t scope = name.rfind("::");
    // "brakko::SoundManager" becomes "SoundManager".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void LogMissingComponent(std::string_view path, std::string_view typeName) {
    engine::LogError("Singleton: resource '" + std::string(path) + "' has no " +
                     std::string(typeName) + " component; no instance was made");
}

}  // namespace singleton_detail
}  // namespace brakko
