#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

// The plain name of a type, without namespaces ("DataSystem"), as the game's log lines show it.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto bracket = name.find('<');
    const auto scope = name.rfind("::", bracket);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
