/*
 * Routes container operations through the engine functions stored for each type, so one set of
 * helpers serves Array and the packed arrays. Both forms of `element` check the index first and
 * return a pointer into the container, not a copy. Dictionary lookups go by key through engine
 * calls of their own.
 */
#include "bindings/containers.hpp"

#include "support/stop.hpp"
#include "support/text.hpp"

#include <array>
#include <new>

namespace quorvel::bindings::detail {

std::size_t size_of(c::Type type, const void* container) {
    c::Int64 size = 0;
    functions_of(type).size(const_cast<void*>(container), nullptr, &size, 0);
    return static_cast<std::size_t>(size);
}

void resize(c::Type type, void* container, std::size_t size) {
    const auto wanted = static_cast<c::Int64>(size);
    const std::array<const void*, 1> arguments{&wanted};
    // The engine returns its error code as a 64-bit int; any code but 0 is treated as memory
    // running out.
    c::Int64 error = 0;
    functions_of(type).resize(container, arguments.data(), &error, 1);
    if (error != 0) {
        throw std::bad_alloc();
    }
}

namespace {

void check_index(c::Type type, const void* container, std::size_t index) {
    const std::size_t size = size_of(type, container);
    // With 3 elements, index 2 passes and 3 stops; an empty container refuses even index 0.
    if (index >= size) {
        sim::stop(sim::concat(type_name(type), " index ", index, " is out of range: it has ", size,
                              " elements"));
    }
}

} // namespace

void* element(c::Type type, void* container, std::size_t index) {
    check_index(type, container, index);
    return functions_of(type).index(container, static_cast<c::Int64>(index));
}

const void* element(c::Type type, const void* container, std::size_t index) {
    check_index(type, container, index);
    const TypeFunctions& functions = functions_of(type);
    if (functions.index_const != nullptr) {
        return functions.index_const(container, static_cast<c::Int64>(index));
    }
    // The engine gives only a writable index for this type; reading through it changes nothing.
    return functions.index(const_cast<void*>(container), static_cast<c::Int64>(index));
}

} // namespace quorvel::bindings::detail

namespace quorvel::bindings {

Array Dictionary::keys() const {
    Array keys;
    // The call assigns its result to an Array that is already constructed, so `keys` must be live
    // beforehand.
    engine().dictionary_keys(const_cast<void*>(raw()), nullptr, keys.raw(), 0);
    return keys;
}

Variant Dictionary::get(const Variant& key) const {
    const void* value = engine().dictionary_index_const(raw(), key.raw());
    if (value == nullptr) {
        sim::stop(sim::concat("the Dictionary has no key ", key.stringify().utf8()));
    }
    return Variant::copy_of(value);
}

void* Dictionary::entry(const Variant& key) {
    // The writable lookup inserts a missing key with a nil value, so the result is a live Variant
    // that `store` can replace.
    return engine().dictionary_index(raw(), key.raw());
}

} // namespace quorvel::bindings
