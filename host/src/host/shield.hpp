#pragma once

// Nothing the host does may throw into the library, which has no handler: an interface function
// that fails records a fault and gives the empty value of its result.

#include "host/engine.hpp"

#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace host::detail {

template <class Body>
std::invoke_result_t<Body> shielded(const char* function, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& failure) {
        engine().fault(std::string(function) + ": " + failure.what());
    } catch (...) {
        engine().fault(std::string(function) + ": an unknown exception");
    }
    if constexpr (!std::is_void_v<std::invoke_result_t<Body>>) {
        return {};
    }
}

using InterfaceFunction = void (*)();

struct NamedFunction {
    std::string_view name;
    InterfaceFunction function;
};

template <class Function>
NamedFunction named(std::string_view name, Function* function) {
    return {.name = name, .function = reinterpret_cast<InterfaceFunction>(function)};
}

/// The functions that serve values, and those that serve classes and objects.
std::span<const NamedFunction> value_functions();
std::span<const NamedFunction> class_functions();

} // namespace host::detail
