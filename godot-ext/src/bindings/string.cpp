#include "bindings/string.hpp"

namespace quorvel::bindings {

String::String(std::string_view utf8) : Opaque(Unfilled{}) {
    // A length beyond the engine's integer cannot occur: no text in memory is that long.
    engine().string_from_utf8(raw(), utf8.data(), static_cast<c::Int64>(utf8.size()));
}

std::string String::utf8() const {
    const c::Int64 length = engine().string_to_utf8(raw(), nullptr, 0);
    std::string text(static_cast<std::size_t>(length), '\0');
    engine().string_to_utf8(raw(), text.data(), length);
    return text;
}

StringName::StringName(const char* utf8) : Opaque(Unfilled{}) {
    engine().string_name_from_utf8(raw(), utf8);
}

} // namespace quorvel::bindings
