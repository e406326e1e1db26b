/*
 * Wraps one engine Variant as a C++ value by calling the functions in the engine's table. From
 * construction to destruction the bytes hold a live Variant, so a move swaps bytes or leaves nil
 * behind. The table must therefore be filled before the first Variant is made and last until the
 * final one is destroyed.
 */
#include "bindings/variant.hpp"

#include <array>
#include <cstring>
#include <utility>

namespace quorvel::bindings {

Variant::Variant() {
    engine().variant_new_nil(raw());
}

Variant::Variant(const Variant& other) {
    engine().variant_new_copy(raw(), other.raw());
}

// Nil is built first, so the swap leaves `other` a value that its destructor can destroy.
Variant::Variant(Variant&& other) noexcept : Variant() {
    std::swap(bytes_, other.bytes_);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);
        std::swap(bytes_, copy.bytes_);
    }
    return *this;
}

// The old value is not destroyed here: it passes to `other` and lives as long as that does.
Variant& Variant::operator=(Variant&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
}

Variant::~Variant() {
    engine().variant_destroy(raw());
}

Variant Variant::copy_of(const void* source) {
    return filled_by([source](void* raw) { engine().variant_new_copy(raw, source); });
}

c::Type Variant::type() const {
    return engine().variant_get_type(raw());
}

String Variant::stringify() const {
    return String::filled_by([this](void* raw) { engine().variant_stringify(this->raw(), raw); });
}

std::optional<Variant> Variant::converted(c::Type to) const {
    const c::Type from = type();
    if (from == to) {
        return *this;
    }
    if (engine().variant_can_convert_strict(from, to) == 0) {
        return std::nullopt;
    }
    c::CallError error;
    const std::array<const void*, 1> arguments{raw()};
    // `result` is destroyed on the error path too, so the engine has to leave a live Variant in
    // `raw` even when it reports a failure.
    Variant result = filled_by(
        [&](void* raw) { engine().variant_construct(to, raw, arguments.data(), 1, &error); });
    if (error.error != 0) {
        return std::nullopt;
    }
    return result;
}

// The bytes change owner without an engine copy. Writing nil at once keeps the destructor from
// destroying the same value a second time.
void Variant::move_into(void* raw) noexcept {
    std::memcpy(raw, bytes_.data(), bytes_.size());
    engine().variant_new_nil(this->raw());
}

void Variant::replace(void* live) noexcept {
    // Must come first, because `move_into` overwrites the bytes without releasing what they held.
    engine().variant_destroy(live);
    move_into(live);
}

// Without a default label, compilers can warn about an enumerator that has no case; numbers
// outside the list reach the last return.
const char* type_name(c::Type type) {
    switch (type) {
    case c::Type::Nil:
        return "nil";
    case c::Type::Bool:
        return "bool";
    case c::Type::Int:
        return "int";
    case c::Type::Float:
        return "float";
    case c::Type::String:
        return "String";
    case c::Type::Vector2:
        return "Vector2";
    case c::Type::Vector2i:
        return "Vector2i";
    case c::Type::Vector3:
        return "Vector3";
    case c::Type::Color:
        return "Color";
    case c::Type::StringName:
        return "StringName";
    case c::Type::NodePath:
        return "NodePath";
    case c::Type::Object:
        return "Object";
    case c::Type::Dictionary:
        return "Dictionary";
    case c::Type::Array:
        return "Array";
    case c::Type::PackedByteArray:
        return "PackedByteArray";
    case c::Type::PackedInt32Array:
        return "PackedInt32Array";
    case c::Type::PackedInt64Array:
        return "PackedInt64Array";
    case c::Type::PackedStringArray:
        return "PackedStringArray";
    case c::Type::PackedVector2Array:
        return "PackedVector2Array";
    }
    return "another type";
}

} // namespace quorvel::bindings
