#pragma once

// The engine's side of the values: how they are laid out in memory the library can see, and the
// register of every one alive, so that a leak, a second destruction or a stray pointer is caught
// rather than corrupting memory.

#include "host/host.hpp"
#include "host/text.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host::detail {

/// A Variant: 24 bytes. The serial names it in the register; the value bytes hold the value of
/// its type exactly as it is laid out on its own.
struct Variant {
    std::int32_t type = 0;
    std::uint32_t serial = 0;
    alignas(8) std::array<std::byte, 16> value;

    void* data() { return value.data(); }
    const void* data() const { return value.data(); }
};
static_assert(sizeof(Variant) == 24 && alignof(Variant) == 8);

struct ArrayData {
    std::vector<Variant> elements;
};

struct DictionaryData {
    /// In insertion order; a deque keeps the values where the library's pointers point.
    std::deque<std::pair<Variant, Variant>> entries;
};

struct PackedData {
    /// The elements, contiguous; a PackedStringArray holds String handles.
    std::vector<std::byte> bytes;
};

/// What an opaque value points to. Copies of a String, an Array or a Dictionary share their
/// contents; a packed array's copy shares them until one is written.
struct Handle {
    Type type = Type::Nil;
    const char* origin = "";
    std::shared_ptr<const Text> text;
    std::shared_ptr<ArrayData> array;
    std::shared_ptr<DictionaryData> dictionary;
    std::shared_ptr<PackedData> packed;
};

/// The error record of a dynamic call: 12 bytes.
struct CallErrorRecord {
    std::int32_t error = 0;
    std::int32_t argument = 0;
    std::int32_t expected = 0;
};
static_assert(sizeof(CallErrorRecord) == 12);

using TypedCall = void (*)(void* method_data, void* instance, const void* const* arguments,
                           void* result);
using DynamicCall = void (*)(void* method_data, void* instance, const void* const* arguments,
                             std::int64_t count, void* result, CallErrorRecord* error);

/// The callbacks of a registered class and of its methods, parallel to `Class` and its methods.
struct ClassCalls {
    void* (*create)(void* class_data, std::uint8_t post_initialize) = nullptr;
    void (*free)(void* class_data, void* instance) = nullptr;
    void* (*recreate)(void* class_data, void* object) = nullptr;
    void* class_data = nullptr;

    struct Method {
        void* method_data = nullptr;
        DynamicCall dynamic = nullptr;
        TypedCall typed = nullptr;
    };
    std::vector<Method> methods;
};

/// An engine object: a `Node` that an extension instance extends, or a reference-counted `Image`.
struct Object {
    std::string class_name;
    bool post_initialized = false;
    /// The extension instance and its class, set by `object_set_instance`.
    void* instance = nullptr;
    std::string instance_class;
    std::int64_t references = 0;
    Image image;
    /// A `Node` the host created for a script: it outlives a reload of the library.
    bool held_by_host = false;
};

/// Everything the engine holds while a library is loaded.
struct Engine {
    std::vector<std::string> faults;
    std::vector<ErrorMessage> errors;

    /// Levels initialised so far: 0 before Core, 3 once Scene is up.
    std::int32_t levels = 0;
    const void* library_token = nullptr;

    std::unordered_map<std::uint32_t, std::pair<Type, const char*>> variants;
    std::uint32_t next_serial = 1;
    std::unordered_map<const Handle*, std::unique_ptr<Handle>> handles;
    std::unordered_map<const Object*, std::unique_ptr<Object>> objects;

    /// The registered classes, in registration order, and their callbacks.
    std::vector<Class> classes;
    std::vector<ClassCalls> class_calls;

    /// The position of the class in `classes`, or -1.
    std::ptrdiff_t find_class(std::string_view name) const;

    void fault(const std::string& what);
    void error(std::string message, std::string function, std::string file, std::int32_t line);
    bool scene_ready() const { return levels >= 3; }

    // Values of any type, in raw or live memory of that type's width.

    void make_default(Type type, void* raw, const char* origin);
    void make_copy(Type type, void* raw, const void* source, const char* origin);
    void make_from(Type type, const Value& value, void* raw, const char* origin);
    /// Destroys a live value; faults and does nothing if it is none.
    void destroy(Type type, void* live, const char* use);
    /// Reads a live value; faults and gives nil if it is none or not representable.
    Value read(Type type, const void* live, const char* use);

    // Variants.

    Variant& make_variant(void* raw, Type type, const char* origin);
    void make_variant_from(void* raw, const Value& value, const char* origin);
    void make_variant_copy(void* raw, const Variant& source, const char* origin);
    void destroy_variant(void* live, const char* use);
    Value read_variant(const void* live, const char* use);
    /// The Variant at `pointer` if it is a live one; faults and gives null otherwise.
    Variant* live_variant(const void* pointer, const char* use);
    /// Whether two live Variants are one Dictionary key: a String and a StringName of one text
    /// are, a NodePath is only the same as a NodePath.
    bool same_key(const Variant& left, const Variant& right);

    // Opaque values and objects.

    Handle& make_handle(Type type, void* raw, const char* origin);
    /// The handle a live opaque value of `type` holds; faults and gives null otherwise.
    Handle* live_handle(Type type, const void* pointer, const char* use);
    /// The text of a live String or StringName; empty after a fault.
    Text text_of(Type type, const void* pointer, const char* use);
    /// The handle's own packed contents, copied first if another value shares them.
    PackedData& unshare(Handle& handle);

    Object& make_object(std::string class_name);
    Object* live_object(const void* pointer, const char* use);
    /// A new image with one reference, owned by the caller.
    Object& make_image(Image image);
    static void reference(Object& object);
    void unreference(Object& object);

    /// Faults for every value and image still alive, then forgets them.
    void report_leaks(const char* when);

    /// Destroys what the last handle to these contents held.
    void drop(const std::shared_ptr<ArrayData>& array);
    void drop(const std::shared_ptr<DictionaryData>& dictionary);
    void drop(Type type, const std::shared_ptr<PackedData>& packed);
};

/// Values in the library's memory, which may be unaligned for them. `T` is often a pointer:
/// its own bytes are the ones copied.
template <class T>
T load(const void* pointer) {
    std::array<std::byte, sizeof(T)> bytes; // NOLINT(bugprone-sizeof-expression)
    std::memcpy(bytes.data(), pointer, bytes.size());
    return std::bit_cast<T>(bytes);
}

template <class T>
void store(void* pointer, const T& value) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    const auto bytes = std::bit_cast<std::array<std::byte, sizeof(T)>>(value);
    std::memcpy(pointer, bytes.data(), bytes.size());
}

/// The engine of the host that is loaded; the interface functions reach it through this.
Engine& engine();

/// The width of a value of the type outside a Variant; 0 for one the host does not serve.
std::size_t width(Type type);
bool is_packed(Type type);
std::size_t element_width(Type packed);
/// Whether the engine's strict check lets a value of one type convert to the other.
bool can_convert_strict(Type from, Type to);

std::string describe(Type type);

} // namespace host::detail
