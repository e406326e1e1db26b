#pragma once

// The values that tests and the example hand to the stand-in engine and get back from it. They are
// plain C++ values: the engine's own representation lives only inside the host.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace host {

/// The engine's value types, by their numbers in the engine's interface.
// NOLINTNEXTLINE(performance-enum-size): the engine passes a type as a 32-bit integer.
enum class Type : std::int32_t { // NOLINT(performance-enum-size): the engine's width
    Nil = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
    String = 4,
    Vector2 = 5,
    Vector2i = 6,
    Vector3 = 9,
    Color = 20,
    StringName = 21,
    NodePath = 22,
    Object = 24,
    Dictionary = 27,
    Array = 28,
    PackedByteArray = 29,
    PackedInt32Array = 30,
    PackedInt64Array = 31,
    PackedFloat32Array = 32,
    PackedFloat64Array = 33,
    PackedStringArray = 34,
    PackedVector2Array = 35,
    PackedVector3Array = 36,
    PackedColorArray = 37,
    PackedVector4Array = 38,
};

/// The engine's name of the type, as scripts write it ("int", "PackedInt32Array").
std::string_view type_name(Type type);

struct Vector2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vector2&) const = default;
};

struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Vector2i&) const = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vector3&) const = default;
};

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    bool operator==(const Color&) const = default;
};

/// An engine image, by value. The engine's image formats L8 (0), RGBA8 (5), RF (8) and RGBAF (11)
/// are the ones the host serves; an empty image is 0 × 0 with format L8 and no bytes.
struct Image {
    std::int32_t format = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Image&) const = default;
};

/// The engine's other two kinds of text, as a Dictionary key may be one. A StringName is the same
/// key as a String of its text; a NodePath is a key of its own.
struct StringName {
    std::string text;
    bool operator==(const StringName&) const = default;
};

struct NodePath {
    std::string text;
    bool operator==(const NodePath&) const = default;
};

class Value;
using Array = std::vector<Value>;
/// Entries in the order their keys were first set, as the engine keeps them.
using Dictionary = std::vector<std::pair<Value, Value>>;
using PackedByteArray = std::vector<std::uint8_t>;
using PackedInt32Array = std::vector<std::int32_t>;
using PackedInt64Array = std::vector<std::int64_t>;
using PackedStringArray = std::vector<std::string>;
using PackedVector2Array = std::vector<Vector2>;

/// One engine value: nil, a plain value, a container or an image. Strings are UTF-8.
class Value {
public:
    using Alternatives =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, Vector2, Vector2i,
                     Vector3, Color, StringName, NodePath, Array, Dictionary, PackedByteArray,
                     PackedInt32Array, PackedInt64Array, PackedStringArray, PackedVector2Array,
                     Image>;

    Value() = default;
    Value(bool value) : value_(value) {}
    template <class Int>
        requires std::is_integral_v<Int> && (!std::is_same_v<Int, bool>)
    Value(Int value) : value_(static_cast<std::int64_t>(value)) {}
    Value(double value) : value_(value) {}
    Value(const char* text) : value_(std::string(text)) {}
    Value(std::string_view text) : value_(std::string(text)) {}
    Value(std::string text) : value_(std::move(text)) {}
    template <class T>
        requires std::is_constructible_v<Alternatives, T&&> && std::is_class_v<std::decay_t<T>> &&
                 (!std::is_same_v<std::decay_t<T>, Value>) &&
                 (!std::is_same_v<std::decay_t<T>, std::string>)
    Value(T&& value) : value_(std::forward<T>(value)) {}

    /// The engine type: an image is an Object.
    Type type() const;

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }

    /// The value as `T`; throws `std::logic_error` naming both types when it is another.
    template <class T>
    const T& as() const {
        if (const T* value = std::get_if<T>(&value_)) {
            return *value;
        }
        wrong_type(Value(T{}).type());
    }

    /// The text of a String, a StringName or a NodePath; null for any other value.
    const std::string* text() const;

    /// The value of a Dictionary under a String key; throws `std::out_of_range` when absent.
    const Value& operator[](std::string_view key) const;
    /// An element of an Array; throws `std::out_of_range` past its end.
    const Value& operator[](std::size_t index) const;

    const Alternatives& alternatives() const { return value_; }

    /// Compact JSON: ints as integers; every kind of text as a JSON string; floats (32-bit ones
    /// widened) as the shortest digits that read back, keeping ".0" when whole; vectors and colours
    /// as lists; Dictionaries as objects in key order; an image as its format, size and the FNV-1a
    /// of its bytes in 16 hex digits.
    std::string to_json() const;

    bool operator==(const Value&) const = default;

private:
    [[noreturn]] void wrong_type(Type wanted) const;

    Alternatives value_;
};

/// The 64-bit FNV-1a hash of an image's bytes, as 16 lower-case hex digits.
std::string image_fnv(const Image& image);

} // namespace host
