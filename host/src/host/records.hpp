/*
 * Fixes the memory layout of the records that cross the C interface. The entry point fills an
 * `InitRecord`; the others describe a class, a property and a method, and a method points to
 * property records for its result and arguments. The expected sizes hold for 8-byte pointers, and
 * the assertions stop a build whose layout differs, as after a field is moved or resized.
 */
#pragma once

// The records the library fills in for the engine, laid out as the engine reads them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace host::detail {

struct InitRecord {
    std::int32_t minimum_level = 0;
    void* userdata = nullptr;
    void (*initialize)(void* userdata, std::int32_t level) = nullptr;
    void (*deinitialize)(void* userdata, std::int32_t level) = nullptr;
};
// 4 bytes of level, 4 of padding and three 8-byte pointers make 32.
static_assert(sizeof(InitRecord) == 32);

struct ClassRecord {
    std::uint8_t is_virtual;
    std::uint8_t is_abstract;
    std::uint8_t is_exposed;
    std::uint8_t is_runtime;
    std::array<void*, 12> unserved;
    void* (*create)(void* class_data, std::uint8_t post_initialize);
    void (*free)(void* class_data, void* instance);
    void* (*recreate)(void* class_data, void* object);
    std::array<void*, 3> callbacks;
    void* class_data;
};
// The four flags take bytes 0 to 3 and padding runs to 8. Twelve pointers end at 8 + 96 = 104,
// three functions at 128 and three callbacks at 152.
static_assert(sizeof(ClassRecord) == 160 && offsetof(ClassRecord, unserved) == 8 &&
              offsetof(ClassRecord, create) == 104 && offsetof(ClassRecord, callbacks) == 128 &&
              offsetof(ClassRecord, class_data) == 152);

struct PropertyRecord {
    std::int32_t type;
    const void* name;
    const void* class_name;
    std::uint32_t hint;
    const void* hint_text;
    std::uint32_t usage;
};
// `usage` ends at 44, and padding rounds the size up to 48, the step between records in an array.
static_assert(sizeof(PropertyRecord) == 48 && offsetof(PropertyRecord, hint) == 24 &&
              offsetof(PropertyRecord, usage) == 40);

struct MethodRecord {
    const void* name;
    void* method_data;
    void* dynamic_call;
    void* typed_call;
    std::uint32_t flags;
    std::uint8_t has_result;
    const PropertyRecord* result;
    std::int32_t result_metadata;
    std::uint32_t argument_count;
    const PropertyRecord* arguments;
    const std::int32_t* argument_metadata;
    std::uint32_t default_count;
    const void* defaults;
};
// `has_result` is one byte at 36, and padding brings the next pointer to 40.
static_assert(sizeof(MethodRecord) == 88 && offsetof(MethodRecord, flags) == 32 &&
              offsetof(MethodRecord, has_result) == 36 && offsetof(MethodRecord, result) == 40 &&
              offsetof(MethodRecord, result_metadata) == 48 &&
              offsetof(MethodRecord, argument_count) == 52 &&
              offsetof(MethodRecord, arguments) == 56 &&
              offsetof(MethodRecord, argument_metadata) == 64 &&
              offsetof(MethodRecord, default_count) == 72 &&
              offsetof(MethodRecord, defaults) == 80);

} // namespace host::detail
