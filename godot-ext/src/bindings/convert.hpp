#pragma once

// How a C++ value crosses the interface: its engine type, how a typed call passes it, and how it
// goes into and out of a Variant.

#include "bindings/plain.hpp"
#include "bindings/variant.hpp"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace quorvel::bindings {

template <class T>
struct ValueTraits;

/// A value without engine memory, copied byte for byte.
template <class T, c::Type Number, std::int32_t Metadata = c::METADATA_NONE>
struct PlainTraits {
    static constexpr c::Type TYPE = Number;
    static constexpr std::int32_t METADATA = Metadata;
    static constexpr const char* CLASS_NAME = "";

    static T from_typed(const void* argument) {
        T value{};
        std::memcpy(&value, argument, sizeof value);
        return value;
    }

    static void to_typed(const T& value, void* live) { std::memcpy(live, &value, sizeof value); }

    static Variant to_variant(const T& value) {
        return Variant::filled_by(
            [&value](void* raw) { functions_of(TYPE).to_variant(raw, const_cast<T*>(&value)); });
    }

    static T from_variant(const Variant& variant) {
        T value{};
        functions_of(TYPE).from_variant(&value, const_cast<void*>(variant.raw()));
        return value;
    }
};

template <>
struct ValueTraits<std::int64_t> : PlainTraits<std::int64_t, c::Type::Int, c::METADATA_INT64> {};
template <>
struct ValueTraits<double> : PlainTraits<double, c::Type::Float, c::METADATA_DOUBLE> {};
template <>
struct ValueTraits<Vector2> : PlainTraits<Vector2, c::Type::Vector2> {};
template <>
struct ValueTraits<Vector2i> : PlainTraits<Vector2i, c::Type::Vector2i> {};
template <>
struct ValueTraits<Vector3> : PlainTraits<Vector3, c::Type::Vector3> {};
template <>
struct ValueTraits<Color> : PlainTraits<Color, c::Type::Color> {};

/// The engine's bool is one byte, 0 or 1.
template <>
struct ValueTraits<bool> : PlainTraits<bool, c::Type::Bool> {
    static bool from_typed(const void* argument) {
        return *static_cast<const unsigned char*>(argument) != 0;
    }

    static bool from_variant(const Variant& variant) {
        c::Flag value = 0;
        functions_of(TYPE).from_variant(&value, const_cast<void*>(variant.raw()));
        return value != 0;
    }
};

template <class T>
concept OwnsEngineMemory = requires(const T& value, const void* source) {
    { T::TYPE } -> std::convertible_to<c::Type>;
    { T::copy_of(source) } -> std::same_as<T>;
    value.copy_into(nullptr);
};

template <OwnsEngineMemory T>
struct ValueTraits<T> {
    static constexpr c::Type TYPE = T::TYPE;
    static constexpr std::int32_t METADATA = c::METADATA_NONE;
    static constexpr const char* CLASS_NAME = "";

    static T from_typed(const void* argument) { return T::copy_of(argument); }

    static void to_typed(const T& value, void* live) { value.copy_into(live); }

    static Variant to_variant(const T& value) {
        return Variant::filled_by([&value](void* raw) {
            functions_of(TYPE).to_variant(raw, const_cast<void*>(value.raw()));
        });
    }

    static T from_variant(const Variant& variant) {
        return T::filled_by([&variant](void* raw) {
            functions_of(TYPE).from_variant(raw, const_cast<void*>(variant.raw()));
        });
    }
};

/// A Variant as a value of its own: it stands for any type.
template <>
struct ValueTraits<Variant> {
    static constexpr c::Type TYPE = c::Type::Nil;
    static Variant to_variant(const Variant& value) { return value; }
    static Variant from_variant(const Variant& variant) { return variant; }
};

/// A type that crosses the interface as it is.
template <class T>
concept EngineValue = requires { ValueTraits<T>::TYPE; };

/// A Variant that holds a copy of `value`.
template <EngineValue T>
Variant to_variant(const T& value) {
    return ValueTraits<T>::to_variant(value);
}

/// Makes the live Variant at `live` a copy of `value`.
template <EngineValue T>
void store(void* live, const T& value) {
    to_variant(value).replace(live);
}

/// The value of a Variant that holds exactly the type `T`.
template <EngineValue T>
T from_variant(const Variant& variant) {
    return ValueTraits<T>::from_variant(variant);
}

/// The engine value that stands for a C++ number or text: every integer as an int, keeping its
/// bits, every floating-point number as a float, a text as a String; any engine value as itself.
template <class T>
decltype(auto) engine_value(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value;
    } else if constexpr (std::integral<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return String(std::string_view(value));
    } else {
        static_assert(EngineValue<T>, "this type has no engine value");
        return (value);
    }
}

} // namespace quorvel::bindings
