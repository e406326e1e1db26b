/*
 * Gives the host's plain values their type numbers, their checked lookups and their JSON form. The
 * JSON writer is one visitor that appends to a single string and calls itself for the elements of
 * containers. Type queries map the variant's index through a table that must follow the order of
 * the alternatives. Lookups that fail throw, with the offending key, index or types in the
 * message.
 */
#include "host/value.hpp"

#include "json/writer.hpp"
#include "support/fnv1a.hpp"
#include "support/overloaded.hpp"

#include <array>
#include <stdexcept>

namespace host {
namespace {

void append_json(std::string& text, const Value& value);

void append_text(std::string& text, const std::string& string) {
    text += sim::json::to_text(std::string_view(string));
}

void append_list(std::string& text, const auto& elements, const auto& append_element) {
    text += '[';
    for (const auto& element : elements) {
        // The first element is known by its address, so `elements` must be contiguous and offer
        // data(). An empty container gives "[]".
        if (&element != elements.data()) {
            text += ',';
        }
        append_element(element);
    }
    text += ']';
}

void append_real(std::string& text, double value) {
    text += sim::json::to_text(value);
}

void append_reals(std::string& text, std::initializer_list<float> values) {
    // append_list calls data() on its container, so the values go into a vector first. Each float
    // is widened to double without loss before it is written.
    append_list(text, std::vector<float>(values),
                [&](float value) { append_real(text, static_cast<double>(value)); });
}

// Picks the writer by the alternative held. The last, generic lambda takes whatever the others do
// not name, which today is the three packed integer arrays; a new alternative needs its own lambda
// unless it too is a list of integers.
void append_json(std::string& text, const Value& value) {
    std::visit(
        sim::Overloaded{
            [&](std::monostate) { text += "null"; },
            [&](bool flag) { text += flag ? "true" : "false"; },
            [&](std::int64_t number) { text += std::to_string(number); },
            [&](double number) { append_real(text, number); },
            [&](const std::string& string) { append_text(text, string); },
            [&](const StringName& name) { append_text(text, name.text); },
            [&](const NodePath& path) { append_text(text, path.text); },
            [&](const Vector2& v) { append_reals(text, {v.x, v.y}); },
            [&](const Vector2i& v) {
                text += '[' + std::to_string(v.x) + ',' + std::to_string(v.y) + ']';
            },
            [&](const Vector3& v) { append_reals(text, {v.x, v.y, v.z}); },
            [&](const Color& c) { append_reals(text, {c.r, c.g, c.b, c.a}); },
            [&](const Array& array) {
                append_list(text, array, [&](const Value& element) { append_json(text, element); });
            },
            [&](const Dictionary& dictionary) {
                text += '{';
                for (const auto& [key, element] : dictionary) {
                    // As in append_list, the first entry is told by the address of its key.
                    if (&key != &dictionary.front().first) {
                        text += ',';
                    }
                    // JSON keys are texts; a key of another type is written as its JSON.
                    const std::string* key_text = key.text();
                    // The key's JSON is quoted once more, so the int 1 becomes the key "1", just
                    // as the String "1" does. A Dictionary holding both shows the same key twice.
                    append_text(text, key_text != nullptr ? *key_text : key.to_json());
                    text += ':';
                    append_json(text, element);
                }
                text += '}';
            },
            [&](const Image& image) {
                // The pixels appear as a hash alone, which keeps the text short however large the
                // image is.
                text += R"({"format":)" + std::to_string(image.format) + R"(,"width":)" +
                        std::to_string(image.width) + R"(,"height":)" +
                        std::to_string(image.height) + R"(,"fnv":")" + image_fnv(image) + "\"}";
            },
            [&](const PackedVector2Array& vectors) {
                append_list(text, vectors,
                            [&](const Vector2& v) { append_reals(text, {v.x, v.y}); });
            },
            [&](const PackedStringArray& strings) {
                append_list(text, strings,
                            [&](const std::string& string) { append_text(text, string); });
            },
            [&](const auto& integers) {
                // to_string promotes a byte to int, so 65 is written as 65 and not as a letter.
                append_list(text, integers, [&](auto number) { text += std::to_string(number); });
            },
        },
        value.alternatives());
}

} // namespace

std::string_view type_name(Type type) {
    switch (type) {
    case Type::Nil:
        return "Nil";
    case Type::Bool:
        return "bool";
    case Type::Int:
        return "int";
    case Type::Float:
        return "float";
    case Type::String:
        return "String";
    case Type::Vector2:
        return "Vector2";
    case Type::Vector2i:
        return "Vector2i";
    case Type::Vector3:
        return "Vector3";
    case Type::Color:
        return "Color";
    case Type::StringName:
        return "StringName";
    case Type::NodePath:
        return "NodePath";
    case Type::Object:
        return "Object";
    case Type::Dictionary:
        return "Dictionary";
    case Type::Array:
        return "Array";
    case Type::PackedByteArray:
        return "PackedByteArray";
    case Type::PackedInt32Array:
        return "PackedInt32Array";
    case Type::PackedInt64Array:
        return "PackedInt64Array";
    case Type::PackedFloat32Array:
        return "PackedFloat32Array";
    case Type::PackedFloat64Array:
        return "PackedFloat64Array";
    case Type::PackedStringArray:
        return "PackedStringArray";
    case Type::PackedVector2Array:
        return "PackedVector2Array";
    case Type::PackedVector3Array:
        return "PackedVector3Array";
    case Type::PackedColorArray:
        return "PackedColorArray";
    case Type::PackedVector4Array:
        return "PackedVector4Array";
    }
    // Reached when a number without an enumerator was cast to Type, as can happen with a type
    // number that comes in over the interface.
    return "unknown type";
}

// The table stands in the order of Alternatives, not of the Type numbers: a double has index 3 and
// gives Float, an Image has the last index and gives Object.
Type Value::type() const {
    static constexpr std::array TYPES{
        Type::Nil,
        Type::Bool,
        Type::Int,
        Type::Float,
        Type::String,
        Type::Vector2,
        Type::Vector2i,
        Type::Vector3,
        Type::Color,
        Type::StringName,
        Type::NodePath,
        Type::Array,
        Type::Dictionary,
        Type::PackedByteArray,
        Type::PackedInt32Array,
        Type::PackedInt64Array,
        Type::PackedStringArray,
        Type::PackedVector2Array,
        Type::Object,
    };
    // Catches an alternative added without a table entry, but not two entries in the wrong order.
    static_assert(TYPES.size() == std::variant_size_v<Alternatives>);
    return TYPES.at(value_.index());
}

// The pointer leads into this value, so it lasts until the value is changed or destroyed.
const std::string* Value::text() const {
    return std::visit(sim::Overloaded{
                          [](const std::string& string) { return &string; },
                          [](const StringName& name) { return &name.text; },
                          [](const NodePath& path) { return &path.text; },
                          [](const auto&) -> const std::string* { return nullptr; },
                      },
                      value_);
}

// Searches the entries in order. A key held as StringName does not match, even with the same text.
// On a value that is no Dictionary, as() throws std::logic_error before the search.
const Value& Value::operator[](std::string_view key) const {
    for (const auto& [name, element] : as<Dictionary>()) {
        if (name.is<std::string>() && name.as<std::string>() == key) {
            return element;
        }
    }
    throw std::out_of_range("no key \"" + std::string(key) + "\" in " + to_json());
}

const Value& Value::operator[](std::size_t index) const {
    const auto& array = as<Array>();
    // An index equal to the size is refused too, so an empty Array has no valid index.
    if (index >= array.size()) {
        throw std::out_of_range("index " + std::to_string(index) + " past an Array of " +
                                std::to_string(array.size()));
    }
    return array[index];
}

std::string Value::to_json() const {
    std::string text;
    append_json(text, *this);
    return text;
}

// as() has no return after calling this, so it must not come back to its caller.
void Value::wrong_type(Type wanted) const {
    throw std::logic_error("a " + std::string(type_name(type())) + " where a " +
                           std::string(type_name(wanted)) + " was expected");
}

std::string image_fnv(const Image& image) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.bytes.data()),
                                 image.bytes.size());
    std::uint64_t hash = sim::fnv1a(bytes);
    std::string digits(16, '0');
    // Fills the digits from the last to the first, four bits at a time, so leading zeros stay:
    // 0x1a ends in "1a" after fourteen zeros.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, hash >>= 4U) {
        *digit = "0123456789abcdef"[hash & 0xFU];
    }
    return digits;
}

} // namespace host
