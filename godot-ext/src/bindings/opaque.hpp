#pragma once

#include "bindings/engine.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace quorvel::bindings {

/// Storage that the engine fills: the base of every value that owns engine memory. The engine's
/// own constructors, copy and destructor do the work, so an object of this kind is always exactly
/// one live engine value, destroyed once.
// The value types derive from it and share its constructors.
// NOLINTBEGIN(bugprone-crtp-constructor-accessibility)
template <class Derived, c::Type TypeNumber, std::size_t Size>
class Opaque {
public:
    static constexpr c::Type TYPE = TypeNumber;

    /// Tag of the constructor that leaves the storage to be filled by the engine at once.
    struct Unfilled {};

    Opaque() { functions().make_default(raw(), nullptr); }

    explicit Opaque(Unfilled /*unused*/) {}

    Opaque(const Opaque& other) { copy_from(other.raw()); }

    /// The source is left holding an empty value, which its destructor destroys.
    Opaque(Opaque&& other) noexcept : Opaque() { std::swap(bytes_, other.bytes_); }

    Opaque& operator=(const Opaque& other) {
        if (this != &other) {
            Opaque copy(other);
            std::swap(bytes_, copy.bytes_);
        }
        return *this;
    }

    Opaque& operator=(Opaque&& other) noexcept {
        std::swap(bytes_, other.bytes_);
        return *this;
    }

    ~Opaque() { functions().destroy(raw()); }

    /// A copy of a value that the engine owns.
    static Derived copy_of(const void* source) {
        Derived value{Unfilled{}};
        value.copy_from(source);
        return value;
    }

    /// The value that `fill(void* raw)` constructs.
    template <class Fill>
    static Derived filled_by(Fill&& fill) {
        Derived value{Unfilled{}};
        std::forward<Fill>(fill)(value.raw());
        return value;
    }

    void* raw() { return bytes_.data(); }
    const void* raw() const { return bytes_.data(); }

    /// Makes `live`, which holds a value of this type, a copy of this one.
    void copy_into(void* live) const {
        functions().destroy(live);
        const std::array<const void*, 1> arguments{raw()};
        functions().make_copy(live, arguments.data());
    }

protected:
    static const TypeFunctions& functions() { return functions_of(TypeNumber); }

private:
    void copy_from(const void* source) {
        const std::array<const void*, 1> arguments{source};
        functions().make_copy(raw(), arguments.data());
    }

    alignas(8) std::array<std::byte, Size> bytes_;
};
// NOLINTEND(bugprone-crtp-constructor-accessibility)

} // namespace quorvel::bindings
