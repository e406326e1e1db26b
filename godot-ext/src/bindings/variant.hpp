#pragma once

#include "bindings/engine.hpp"
#include "bindings/string.hpp"

#include <array>
#include <cstddef>
#include <optional>

namespace quorvel::bindings {

/// Any engine value.
class Variant {
public:
    /// Nil.
    Variant();
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    /// A copy of a Variant that the engine owns.
    static Variant copy_of(const void* source);

    /// The Variant that `fill(void* raw)` constructs.
    template <class Fill>
    static Variant filled_by(Fill&& fill) {
        Variant value{Unfilled{}};
        std::forward<Fill>(fill)(value.raw());
        return value;
    }

    c::Type type() const;

    /// The engine's text of the value: a String unchanged, 5 as "5", nil as "<null>".
    String stringify() const;

    /// The engine's conversion to `to`, where its strict check allows it; the value itself when it
    /// already is of that type.
    std::optional<Variant> converted(c::Type to) const;

    /// Hands the value to `raw`, which holds no value yet, and keeps nil.
    void move_into(void* raw) noexcept;

    /// Hands the value to the live Variant at `live`, whose value it destroys, and keeps nil.
    void replace(void* live) noexcept;

    void* raw() { return bytes_.data(); }
    const void* raw() const { return bytes_.data(); }

private:
    struct Unfilled {};
    explicit Variant(Unfilled /*unused*/) {}

    alignas(8) std::array<std::byte, 24> bytes_;
};

/// The engine's name of a value type, for messages.
const char* type_name(c::Type type);

} // namespace quorvel::bindings
