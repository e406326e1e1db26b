#pragma once

// The engine's values, as C++ values that own them. A method file needs only this header.
//
// Numbers, flags, vectors and colours are plain C++: an engine int is `std::int64_t`, a float
// `double`, a bool `bool`, and `Vector2`, `Vector2i`, `Vector3` and `Color` are structs of floats
// and ints.
//
// String, Array, Dictionary and the packed arrays own one engine value each; copies share the
// contents until one of them changes, and each is destroyed exactly once.
//
//     Dictionary info;
//     info.set("name", province.name);        // texts become Strings
//     info.set("area", province.area);        // integers become ints, keeping their bits
//     info.set("land", true);
//     info.set("color", Color{1, 0, 0, 1});
//     Array list;
//     list.push_back(info);                   // any engine value, or a number or text as above
//     PackedInt64Array ids;
//     ids.resize(3);
//     std::ranges::copy(values, ids.items().begin());   // elements as a span
//     auto date = PackedInt32Array::of(std::array{year, month, day, hour});
//     PackedStringArray messages;
//     messages.push_back("no such army");
//     std::string path = argument.utf8();     // a String's text
//     std::optional<Image> image = Image::create(width, height, ImageFormat::Rf, bytes);
//     Variant element = packs.get(0);         // reading: a Variant, its `type()`, and then
//     auto pack = from_variant<Dictionary>(element);   // the value of exactly that type
//     Color color = color_from_html(String(text)).value_or(Color{1, 0, 1, 1});
//
// A method takes its parameters as `std::int64_t`, `double`, `bool` or `const T&` of these types
// and returns one of them, an `Image` or nothing. Element access beyond the end, and a
// `sim::stop` anywhere, stop the call: the engine prints the reason and the object stays usable.

#include "bindings/color.hpp"      // IWYU pragma: export
#include "bindings/containers.hpp" // IWYU pragma: export
#include "bindings/convert.hpp"    // IWYU pragma: export
#include "bindings/image.hpp"      // IWYU pragma: export
#include "bindings/plain.hpp"      // IWYU pragma: export
#include "bindings/string.hpp"     // IWYU pragma: export
#include "bindings/variant.hpp"    // IWYU pragma: export
