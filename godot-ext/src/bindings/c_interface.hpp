/*
 * Describes the C boundary as C++ types and holds no code that runs. One group of function
 * pointers is filled in by the library for the engine to call, through `Init`, `ClassInfo` and
 * `MethodInfo`; the other comes from the engine, by name through `GetProc` or, like `FromType`,
 * from a getter found that way. A pointer from `GetProc` has to be cast to the alias whose comment
 * has its name, and nothing checks that cast. Most size checks count on 8-byte pointers and stop
 * the build elsewhere.
 */
#pragma once

// The engine's C interface, as far as this library uses it: the records it exchanges with the
// engine, laid out as the engine lays them out, and the functions it looks up by name.
// Everything is passed by pointer; "raw" memory holds no value yet, "live" memory holds one.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel::bindings::c {

using Flag = std::uint8_t;
using Int64 = std::int64_t;

/// The engine's value types, by their numbers.
// NOLINTNEXTLINE(performance-enum-size): the engine passes it as a 32-bit integer
enum class Type : std::int32_t {
    // The numbers have gaps, as between 6 and 9. The engine can still hand over a 7, which the
    // fixed underlying type can hold, so a switch over `Type` may meet a value that matches no
    // enumerator.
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
    PackedStringArray = 34,
    PackedVector2Array = 35,
};

/// One past the highest type number.
inline constexpr std::size_t TYPE_COUNT = 39;

// NOLINTNEXTLINE(performance-enum-size): likewise
enum class Level : std::int32_t { Core = 0, Servers = 1, Scene = 2, Editor = 3 };

// Means success as it is created. After a wrong type, `argument` is the index of the argument and
// `expected` the type number wanted; after a wrong count, `expected` is the count.
struct CallError {
    std::int32_t error = 0; ///< 0 is success
    std::int32_t argument = 0;
    std::int32_t expected = 0;
};
static_assert(sizeof(CallError) == 12);

using Initialize = void (*)(void* userdata, Level level);

// No member has a default, so each one must be set. The engine calls `initialize` once for every
// level it reaches and `deinitialize` in the reverse order, so both functions must look at the
// level they are given.
struct Init {
    Level minimum_level;
    void* userdata;
    Initialize initialize;
    Initialize deinitialize;
};
static_assert(sizeof(Init) == 32);

using AnyFunction = void (*)();
using GetProc = AnyFunction (*)(const char* name);

// Calls into a registered class.
using CreateInstance = void* (*)(void* class_data, Flag post_initialize);
using FreeInstance = void (*)(void* class_data, void* instance);
using RecreateInstance = void* (*)(void* class_data, void* object);
using DynamicCall = void (*)(void* method_data, void* instance, const void* const* arguments,
                             Int64 count, void* result, CallError* error);
using TypedCall = void (*)(void* method_data, void* instance, const void* const* arguments,
                           void* result);

// A class stays hidden from scripts unless `is_exposed` is set, since every flag starts at 0.
struct ClassInfo {
    Flag is_virtual = 0;
    Flag is_abstract = 0;
    Flag is_exposed = 0;
    Flag is_runtime = 0;
    // Callbacks left null, kept only to hold their place: 4 flag bytes, 4 of padding and 12
    // pointers of 8 put `create` at 104.
    std::array<void*, 12> unused{};
    CreateInstance create = nullptr;
    FreeInstance free = nullptr;
    RecreateInstance recreate = nullptr;
    std::array<void*, 3> callbacks{};
    void* class_data = nullptr;
};
static_assert(sizeof(ClassInfo) == 160);
// The size alone would miss a pointer moved from `unused` to `callbacks`: the total stays 160, but
// `create` slips to 96.
static_assert(offsetof(ClassInfo, create) == 104 && offsetof(ClassInfo, class_data) == 152);

inline constexpr std::uint32_t USAGE_DEFAULT = 6;

// Owns nothing: the names and the hint text are borrowed, and must stay live until the engine's
// function that reads them returns. An empty name is a pointer to an empty StringName, not null.
struct PropertyInfo {
    Type type = Type::Nil;
    const void* name = nullptr;       ///< StringName
    const void* class_name = nullptr; ///< StringName
    std::uint32_t hint = 0;
    const void* hint_text = nullptr; ///< String
    std::uint32_t usage = USAGE_DEFAULT;
};
static_assert(sizeof(PropertyInfo) == 48);

// Flags are bits to be combined: a const method has 1 | 4 = 5.
inline constexpr std::uint32_t METHOD_NORMAL = 1;
inline constexpr std::uint32_t METHOD_CONST = 4;
// Metadata adds the width that `Type` leaves out, as `Int` and `Float` stand for numbers of any
// width.
inline constexpr std::int32_t METADATA_NONE = 0;
inline constexpr std::int32_t METADATA_INT64 = 4;
inline constexpr std::int32_t METADATA_DOUBLE = 10;

// `arguments` and `argument_metadata` run in parallel, with `argument_count` entries each.
// Defaults belong to the last parameters: with 3 arguments and a `default_count` of 1, only the
// third has one.
struct MethodInfo {
    const void* name = nullptr; ///< StringName
    void* method_data = nullptr;
    // The engine uses this form when types are known only at run time: arguments are variants, and
    // failures go into a `CallError`. The typed form gets pointers to plain values, with neither a
    // count nor a way to report an error.
    DynamicCall dynamic_call = nullptr;
    TypedCall typed_call = nullptr;
    std::uint32_t flags = METHOD_NORMAL;
    Flag has_result = 0;
    // Read only if `has_result` is set.
    PropertyInfo* result = nullptr;
    std::int32_t result_metadata = METADATA_NONE;
    std::uint32_t argument_count = 0;
    PropertyInfo* arguments = nullptr;
    std::int32_t* argument_metadata = nullptr;
    std::uint32_t default_count = 0;
    void* defaults = nullptr;
};
static_assert(sizeof(MethodInfo) == 88);

// The functions that `GetProc` gives, by the names in the comments.
using PrintError = void (*)(const char* message, const char* function, const char* file,
                            std::int32_t line, Flag notify_editor); // print_error
using StringFromUtf8 = Int64 (*)(void* raw, const char* bytes,
                                 Int64 length); // string_new_with_utf8_chars_and_len2
using StringToUtf8 = Int64 (*)(const void* string, char* buffer,
                               Int64 room);                       // string_to_utf8_chars
using StringNameFromUtf8 = void (*)(void* raw, const char* text); // string_name_new_with_utf8_chars
using VariantNewNil = void (*)(void* raw);                        // variant_new_nil
using VariantNewCopy = void (*)(void* raw, const void* variant);  // variant_new_copy
using VariantDestroy = void (*)(void* variant);                   // variant_destroy
using VariantGetType = Type (*)(const void* variant);             // variant_get_type
using VariantStringify = void (*)(const void* variant, void* raw_string); // variant_stringify
using VariantCanConvertStrict = Flag (*)(Type from, Type to); // variant_can_convert_strict
using VariantConstruct = void (*)(Type type, void* raw, const void* const* arguments,
                                  std::int32_t count, CallError* error); // variant_construct
using FromType = void (*)(void* raw_variant, void* value);
using ToType = void (*)(void* raw_value, void* variant);
using GetFromType = FromType (*)(Type type); // get_variant_from_type_constructor
using GetToType = ToType (*)(Type type);     // get_variant_to_type_constructor
using Constructor = void (*)(void* raw, const void* const* arguments);
using Destructor = void (*)(void* value);
using GetConstructor = Constructor (*)(Type type,
                                       std::int32_t index); // variant_get_ptr_constructor
using GetDestructor = Destructor (*)(Type type);            // variant_get_ptr_destructor
using BuiltinMethod = void (*)(void* self, const void* const* arguments, void* result,
                               std::int32_t count);
using GetBuiltinMethod = BuiltinMethod (*)(Type type, const void* name,
                                           Int64 hash); // variant_get_ptr_builtin_method
using Index = void* (*)(void* container, Int64 index);
using IndexConst = const void* (*)(const void* container, Int64 index);
using KeyIndex = void* (*)(void* dictionary, const void* key);
using KeyIndexConst = const void* (*)(const void* dictionary, const void* key);
using ConstructObject = void* (*)(const void* class_name); // classdb_construct_object2
using SetInstance = void (*)(void* object, const void* class_name,
                             void* instance); // object_set_instance
using GetMethodBind = void* (*)(const void* class_name, const void* method,
                                Int64 hash); // classdb_get_method_bind
using BindPtrcall = void (*)(void* bind, void* object, const void* const* arguments,
                             void* result); // object_method_bind_ptrcall
using BindCall = void (*)(void* bind, void* object, const void* const* arguments, Int64 count,
                          void* raw_result, CallError* error); // object_method_bind_call
using RefSetObject = void (*)(void* reference, void* object);  // ref_set_object
using RegisterClass = void (*)(void* library, const void* class_name, const void* parent,
                               const ClassInfo* info); // classdb_register_extension_class5
using RegisterMethod = void (*)(void* library, const void* class_name,
                                const MethodInfo* info); // classdb_register_extension_class_method
using UnregisterClass = void (*)(void* library,
                                 const void* class_name); // classdb_unregister_extension_class

} // namespace quorvel::bindings::c
