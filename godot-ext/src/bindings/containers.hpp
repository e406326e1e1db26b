#pragma once

// Array, Dictionary and the packed arrays. A copy shares its contents with the original until
// either is changed, as in the engine.

#include "bindings/convert.hpp"
#include "bindings/opaque.hpp"
#include "bindings/plain.hpp"
#include "bindings/string.hpp"
#include "bindings/variant.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel::bindings {

namespace detail {

std::size_t size_of(c::Type type, const void* container);

/// Fails only when memory runs out, with `std::bad_alloc`.
void resize(c::Type type, void* container, std::size_t size);

/// The live element at `index`; a `Stop` beyond the end.
void* element(c::Type type, void* container, std::size_t index);
const void* element(c::Type type, const void* container, std::size_t index);

} // namespace detail

class Array : public Opaque<Array, c::Type::Array, 8> {
public:
    using Opaque::Opaque;

    std::size_t size() const { return detail::size_of(TYPE, raw()); }
    bool empty() const { return size() == 0; }

    /// New elements are nil.
    void resize(std::size_t size) { detail::resize(TYPE, raw(), size); }

    /// A copy of the element at `index`.
    Variant get(std::size_t index) const {
        return Variant::copy_of(detail::element(TYPE, raw(), index));
    }

    /// `value` as `engine_value` makes it.
    template <class T>
    void set(std::size_t index, const T& value) {
        store(detail::element(TYPE, raw(), index), engine_value(value));
    }

    template <class T>
    void push_back(const T& value) {
        const std::size_t index = size();
        resize(index + 1);
        set(index, value);
    }
};

class Dictionary : public Opaque<Dictionary, c::Type::Dictionary, 8> {
public:
    using Opaque::Opaque;

    /// Sets the entry of a String key: a new key goes after those already there.
    template <class T>
    void set(std::string_view key, const T& value) {
        set(key_of(key), value);
    }

    /// The same, for a key made once by `key_of` and set in many Dictionaries: it saves making
    /// and destroying the key's String every time.
    template <class T>
    void set(const Variant& key, const T& value) {
        store(entry(key), engine_value(value));
    }

    static Variant key_of(std::string_view text) { return to_variant(String(text)); }

    /// The keys, in insertion order.
    Array keys() const;

    /// A copy of the value of a key that is present, such as one of `keys()`. The engine's answer
    /// for a missing key is not defined, so the `Stop` for it is a last guard, not a test.
    Variant get(const Variant& key) const;

private:
    void* entry(const Variant& key);
};

// The packed arrays derive from it and share its constructors.
// NOLINTBEGIN(bugprone-crtp-constructor-accessibility)
/// Elements are stored contiguously; `items()` gives them as a span, which the next resize
/// invalidates.
template <class Derived, c::Type Number, class Element>
class PackedArray : public Opaque<Derived, Number, 16> {
    using Base = Opaque<Derived, Number, 16>;

public:
    using Base::Base;
    using Base::raw;
    using Base::TYPE;

    std::size_t size() const { return detail::size_of(TYPE, raw()); }
    bool empty() const { return size() == 0; }

    /// New elements are 0.
    void resize(std::size_t size) { detail::resize(TYPE, raw(), size); }

    std::span<Element> items() {
        return empty() ? std::span<Element>{}
                       : std::span{static_cast<Element*>(detail::element(TYPE, raw(), 0)), size()};
    }

    std::span<const Element> items() const {
        return empty() ? std::span<const Element>{}
                       : std::span{static_cast<const Element*>(detail::element(TYPE, raw(), 0)),
                                   size()};
    }

    void push_back(Element value) {
        const std::size_t index = size();
        resize(index + 1);
        items()[index] = value;
    }

    /// An array of these elements, in order.
    static Derived of(std::span<const Element> elements) {
        Derived array;
        array.resize(elements.size());
        std::ranges::copy(elements, array.items().begin());
        return array;
    }
};

// NOLINTEND(bugprone-crtp-constructor-accessibility)

class PackedByteArray
    : public PackedArray<PackedByteArray, c::Type::PackedByteArray, std::uint8_t> {
public:
    using PackedArray::PackedArray;
};

class PackedInt32Array
    : public PackedArray<PackedInt32Array, c::Type::PackedInt32Array, std::int32_t> {
public:
    using PackedArray::PackedArray;
};

class PackedInt64Array
    : public PackedArray<PackedInt64Array, c::Type::PackedInt64Array, std::int64_t> {
public:
    using PackedArray::PackedArray;
};

class PackedVector2Array
    : public PackedArray<PackedVector2Array, c::Type::PackedVector2Array, Vector2> {
public:
    using PackedArray::PackedArray;
};

/// Its elements are live Strings, so they are reached one at a time.
class PackedStringArray : public Opaque<PackedStringArray, c::Type::PackedStringArray, 16> {
public:
    using Opaque::Opaque;

    std::size_t size() const { return detail::size_of(TYPE, raw()); }
    bool empty() const { return size() == 0; }

    /// New elements are empty.
    void resize(std::size_t size) { detail::resize(TYPE, raw(), size); }

    String get(std::size_t index) const {
        return String::copy_of(detail::element(TYPE, raw(), index));
    }

    void set(std::size_t index, const String& text) {
        text.copy_into(detail::element(TYPE, raw(), index));
    }

    void push_back(const String& text) {
        const std::size_t index = size();
        resize(index + 1);
        set(index, text);
    }

    void push_back(std::string_view text) { push_back(String(text)); }
};

} // namespace quorvel::bindings
