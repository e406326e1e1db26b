/*
 * Fills and holds the single table of engine functions that the bindings call through. Filling
 * goes in two steps: `connect` stores the library handle and the interface functions, then
 * `load_scene_level` uses those to fetch the per-type functions, builtin methods and method binds.
 * The second step calls the lookups found by the first without checking them for null, so it may
 * run only after `connect` returned true. `unload_scene_level` undoes the second step alone. The
 * table is shared state without a lock, so it must not change while another thread reads it.
 */
#include "bindings/engine.hpp"

#include "bindings/report.hpp"
#include "bindings/string.hpp"
#include "bindings/variant.hpp"
#include "support/text.hpp"

#include <array>
#include <cstdio>

namespace quorvel::bindings {

namespace {

Engine table{}; // trivially destructible: unloading the library runs no code for it

/// Looks up one interface function into `slot`; false, with a message, when there is none.
template <class Function>
bool find(c::GetProc get_proc, Function& slot, const char* name) {
    // The cast is unchecked: the slot's declared type must match the signature of the function
    // called `name`, or later calls through it are undefined. On failure the slot is left null.
    slot = reinterpret_cast<Function>(get_proc(name));
    if (slot == nullptr) {
        // Without the interface there is no engine output yet.
        std::fputs("ERROR: the engine has no interface function ", stderr);
        std::fputs(name, stderr);
        std::fputs("\n", stderr);
    }
    return slot != nullptr;
}

bool find_interface(c::GetProc get_proc) {
    Engine& e = table;
    // Every function is looked up, so that one message names every missing one.
    bool found = find(get_proc, e.print_error, "print_error");
    // `&=` evaluates its right side even when `found` is already false, where `&&` would skip the
    // remaining lookups.
    found &= find(get_proc, e.string_from_utf8, "string_new_with_utf8_chars_and_len2");
    found &= find(get_proc, e.string_to_utf8, "string_to_utf8_chars");
    found &= find(get_proc, e.string_name_from_utf8, "string_name_new_with_utf8_chars");
    found &= find(get_proc, e.variant_new_nil, "variant_new_nil");
    found &= find(get_proc, e.variant_new_copy, "variant_new_copy");
    found &= find(get_proc, e.variant_destroy, "variant_destroy");
    found &= find(get_proc, e.variant_get_type, "variant_get_type");
    found &= find(get_proc, e.variant_stringify, "variant_stringify");
    found &= find(get_proc, e.variant_can_convert_strict, "variant_can_convert_strict");
    found &= find(get_proc, e.variant_construct, "variant_construct");
    found &= find(get_proc, e.get_from_type, "get_variant_from_type_constructor");
    found &= find(get_proc, e.get_to_type, "get_variant_to_type_constructor");
    found &= find(get_proc, e.get_constructor, "variant_get_ptr_constructor");
    found &= find(get_proc, e.get_destructor, "variant_get_ptr_destructor");
    found &= find(get_proc, e.get_builtin_method, "variant_get_ptr_builtin_method");
    found &= find(get_proc, e.array_index, "array_operator_index");
    found &= find(get_proc, e.array_index_const, "array_operator_index_const");
    found &= find(get_proc, e.dictionary_index, "dictionary_operator_index");
    found &= find(get_proc, e.dictionary_index_const, "dictionary_operator_index_const");
    found &= find(get_proc, e.packed_byte_index, "packed_byte_array_operator_index");
    found &= find(get_proc, e.packed_int32_index, "packed_int32_array_operator_index");
    found &= find(get_proc, e.packed_int32_index_const, "packed_int32_array_operator_index_const");
    found &= find(get_proc, e.packed_int64_index, "packed_int64_array_operator_index");
    found &= find(get_proc, e.packed_int64_index_const, "packed_int64_array_operator_index_const");
    found &= find(get_proc, e.packed_string_index, "packed_string_array_operator_index");
    found &= find(get_proc, e.packed_vector2_index, "packed_vector2_array_operator_index");
    found &= find(get_proc, e.construct_object, "classdb_construct_object2");
    found &= find(get_proc, e.set_instance, "object_set_instance");
    found &= find(get_proc, e.get_method_bind, "classdb_get_method_bind");
    found &= find(get_proc, e.bind_ptrcall, "object_method_bind_ptrcall");
    found &= find(get_proc, e.bind_call, "object_method_bind_call");
    found &= find(get_proc, e.ref_set_object, "ref_set_object");
    found &= find(get_proc, e.register_class, "classdb_register_extension_class5");
    found &= find(get_proc, e.register_method, "classdb_register_extension_class_method");
    found &= find(get_proc, e.unregister_class, "classdb_unregister_extension_class");
    return found;
}

// The hashes of the builtin methods and engine methods, as the engine publishes them.
constexpr c::Int64 SIZE_HASH = 3173160232;
constexpr c::Int64 RESIZE_HASH = 848867239;
constexpr c::Int64 KEYS_HASH = 4144163970;
constexpr c::Int64 HTML_IS_VALID_HASH = 2942997125;
constexpr c::Int64 HTML_HASH = 2500054655;
constexpr c::Int64 NOTIFICATION_HASH = 4023243586;
constexpr c::Int64 CREATE_FROM_DATA_HASH = 299398494;

/// Reports what is missing; the caller gives up.
template <class Pointer>
bool found(Pointer pointer, const char* what) {
    if (pointer == nullptr) {
        report_error(sim::concat("the engine has no ", what));
    }
    return pointer != nullptr;
}

// Goes through both lists even after a failure, so each incomplete type gets a message. Within one
// type the `&&` chain stops at the first gap, and the message names the type, not the function.
bool load_types() {
    const Engine& e = table;
    bool complete = true;
    // For these types only the two Variant conversions are fetched; the slots for constructing,
    // copying and destroying are not filled.
    const auto plain =
        std::to_array({c::Type::Bool, c::Type::Int, c::Type::Float, c::Type::Vector2,
                       c::Type::Vector2i, c::Type::Vector3, c::Type::Color, c::Type::Object});
    for (const c::Type type : plain) {
        TypeFunctions& functions = table.types.at(static_cast<std::size_t>(type));
        functions.to_variant = e.get_from_type(type);
        functions.from_variant = e.get_to_type(type);
        complete &= found(functions.to_variant, type_name(type)) &&
                    found(functions.from_variant, type_name(type));
    }
    const auto owning = std::to_array({c::Type::String, c::Type::StringName, c::Type::Dictionary,
                                       c::Type::Array, c::Type::PackedByteArray,
                                       c::Type::PackedInt32Array, c::Type::PackedInt64Array,
                                       c::Type::PackedStringArray, c::Type::PackedVector2Array});
    for (const c::Type type : owning) {
        TypeFunctions& functions = table.types.at(static_cast<std::size_t>(type));
        // Constructor 0 takes no arguments and constructor 1 takes a value of the same type to
        // copy.
        functions.make_default = e.get_constructor(type, 0);
        functions.make_copy = e.get_constructor(type, 1);
        functions.destroy = e.get_destructor(type);
        functions.to_variant = e.get_from_type(type);
        functions.from_variant = e.get_to_type(type);
        complete &= found(functions.make_default, type_name(type)) &&
                    found(functions.make_copy, type_name(type)) &&
                    found(functions.destroy, type_name(type)) &&
                    found(functions.to_variant, type_name(type)) &&
                    found(functions.from_variant, type_name(type));
    }
    return complete;
}

// The hash stands for the method's signature: the engine answers null when it does not match, even
// if the name exists, and `found` then reports it. The local StringName is destroyed on return, so
// the type functions must be loaded by now.
c::BuiltinMethod builtin(c::Type type, const char* name, c::Int64 hash) {
    const StringName method(name);
    return table.get_builtin_method(type, method.raw(), hash);
}

// The result is an opaque handle to pass to `bind_ptrcall` or `bind_call`, not a function to call
// directly.
void* bind(const char* class_name, const char* method_name, c::Int64 hash) {
    const StringName engine_class(class_name);
    const StringName method(method_name);
    return table.get_method_bind(engine_class.raw(), method.raw(), hash);
}

bool load_methods() {
    bool complete = true;
    const auto sized = std::to_array({c::Type::Array, c::Type::PackedByteArray,
                                      c::Type::PackedInt32Array, c::Type::PackedInt64Array,
                                      c::Type::PackedStringArray, c::Type::PackedVector2Array});
    for (const c::Type type : sized) {
        TypeFunctions& functions = table.types.at(static_cast<std::size_t>(type));
        // The same two hashes serve every type in the list, since `size` and `resize` have the
        // same signature in each.
        functions.size = builtin(type, "size", SIZE_HASH);
        functions.resize = builtin(type, "resize", RESIZE_HASH);
        complete &= found(functions.size, "size") && found(functions.resize, "resize");
    }
    Engine& e = table;
    // A null `index_const` is a valid entry, not a gap: the const `element` then falls back to the
    // writable index. The pointers set here need no `found`, as `find_interface` has already
    // checked them.
    const auto set_index = [](c::Type type, c::Index index, c::IndexConst index_const) {
        TypeFunctions& functions = table.types.at(static_cast<std::size_t>(type));
        functions.index = index;
        functions.index_const = index_const;
    };
    set_index(c::Type::Array, e.array_index, e.array_index_const);
    set_index(c::Type::PackedByteArray, e.packed_byte_index, nullptr);
    set_index(c::Type::PackedInt32Array, e.packed_int32_index, e.packed_int32_index_const);
    set_index(c::Type::PackedInt64Array, e.packed_int64_index, e.packed_int64_index_const);
    set_index(c::Type::PackedStringArray, e.packed_string_index, nullptr);
    set_index(c::Type::PackedVector2Array, e.packed_vector2_index, nullptr);

    e.dictionary_keys = builtin(c::Type::Dictionary, "keys", KEYS_HASH);
    e.color_html_is_valid = builtin(c::Type::Color, "html_is_valid", HTML_IS_VALID_HASH);
    e.color_html = builtin(c::Type::Color, "html", HTML_HASH);
    e.node_notification = bind("Object", "notification", NOTIFICATION_HASH);
    e.image_create_from_data = bind("Image", "create_from_data", CREATE_FROM_DATA_HASH);
    complete &= found(e.dictionary_keys, "Dictionary.keys") &&
                found(e.color_html_is_valid, "Color.html_is_valid") &&
                found(e.color_html, "Color.html") &&
                found(e.node_notification, "Object.notification") &&
                found(e.image_create_from_data, "Image.create_from_data");
    return complete;
}

} // namespace

const Engine& engine() {
    return table;
}

// There is no bounds check, so `type` must be a number within the table. A type that `load_types`
// does not list has null entries, which must not be called.
const TypeFunctions& functions_of(c::Type type) {
    return table.types[static_cast<std::size_t>(type)];
}

bool connect(c::GetProc get_proc, void* library) noexcept {
    // Starts from an empty table, so nothing from an earlier load survives. A null `get_proc`
    // gives false without any lookup.
    table = Engine{};
    table.library = library;
    return get_proc != nullptr && find_interface(get_proc);
}

// When `load_types` fails, `load_methods` is skipped and `scene_level` is false, but the slots
// filled so far keep their values until the unload.
bool load_scene_level() noexcept {
    // Records the calling thread as the main one, so this has to be called on the engine's main
    // thread.
    table.main_thread = std::this_thread::get_id();
    // The types first: the names that the methods are looked up by are values themselves.
    table.scene_level = load_types() && load_methods();
    return table.scene_level;
}

// The library handle and the interface functions stay, so `load_scene_level` can run again without
// a new `connect`. Values that own engine memory must be gone before this, because the functions
// that destroy them are cleared here.
void unload_scene_level() noexcept {
    // A default `std::thread::id` matches no running thread, so a comparison with the main thread
    // fails from here on.
    table.main_thread = {};
    table.scene_level = false;
    table.types = {};
    table.dictionary_keys = nullptr;
    table.color_html_is_valid = nullptr;
    table.color_html = nullptr;
    table.node_notification = nullptr;
    table.image_create_from_data = nullptr;
}

} // namespace quorvel::bindings
