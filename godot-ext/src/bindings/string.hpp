#pragma once

#include "bindings/opaque.hpp"

#include <string>
#include <string_view>

namespace quorvel::bindings {

class String : public Opaque<String, c::Type::String, 8> {
public:
    using Opaque::Opaque;

    /// The text up to its first NUL; bytes that are not UTF-8 become U+FFFD.
    explicit String(std::string_view utf8);

    std::string utf8() const;
};

/// An interned name, as the engine's class and method tables take them.
class StringName : public Opaque<StringName, c::Type::StringName, 8> {
public:
    using Opaque::Opaque;

    explicit StringName(const char* utf8);
};

} // namespace quorvel::bindings
