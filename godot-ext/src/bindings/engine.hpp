#pragma once

// The engine's function table: filled when the engine loads the library and when it initialises
// the Scene level, emptied when it de-initialises that level. It holds functions and pointers,
// never an engine value, so nothing of the engine outlives the Scene level.

#include "bindings/c_interface.hpp"

#include <array>
#include <thread>

namespace quorvel::bindings {

/// What the engine gives for one value type.
struct TypeFunctions {
    c::Constructor make_default = nullptr;
    c::Constructor make_copy = nullptr;
    c::Destructor destroy = nullptr; ///< only for the types that own memory
    c::FromType to_variant = nullptr;
    c::ToType from_variant = nullptr;
    c::BuiltinMethod size = nullptr;   ///< Array and the packed arrays
    c::BuiltinMethod resize = nullptr; ///< likewise
    c::Index index = nullptr;          ///< likewise
    c::IndexConst index_const = nullptr;
};

struct Engine {
    void* library = nullptr;
    std::thread::id main_thread;

    c::PrintError print_error = nullptr;
    c::StringFromUtf8 string_from_utf8 = nullptr;
    c::StringToUtf8 string_to_utf8 = nullptr;
    c::StringNameFromUtf8 string_name_from_utf8 = nullptr;
    c::VariantNewNil variant_new_nil = nullptr;
    c::VariantNewCopy variant_new_copy = nullptr;
    c::VariantDestroy variant_destroy = nullptr;
    c::VariantGetType variant_get_type = nullptr;
    c::VariantStringify variant_stringify = nullptr;
    c::VariantCanConvertStrict variant_can_convert_strict = nullptr;
    c::VariantConstruct variant_construct = nullptr;
    c::GetFromType get_from_type = nullptr;
    c::GetToType get_to_type = nullptr;
    c::GetConstructor get_constructor = nullptr;
    c::GetDestructor get_destructor = nullptr;
    c::GetBuiltinMethod get_builtin_method = nullptr;
    c::Index array_index = nullptr;
    c::IndexConst array_index_const = nullptr;
    c::KeyIndex dictionary_index = nullptr;
    c::KeyIndexConst dictionary_index_const = nullptr;
    c::Index packed_byte_index = nullptr;
    c::Index packed_int32_index = nullptr;
    c::IndexConst packed_int32_index_const = nullptr;
    c::Index packed_int64_index = nullptr;
    c::IndexConst packed_int64_index_const = nullptr;
    c::Index packed_string_index = nullptr;
    c::Index packed_vector2_index = nullptr;
    c::ConstructObject construct_object = nullptr;
    c::SetInstance set_instance = nullptr;
    c::GetMethodBind get_method_bind = nullptr;
    c::BindPtrcall bind_ptrcall = nullptr;
    c::BindCall bind_call = nullptr;
    c::RefSetObject ref_set_object = nullptr;
    c::RegisterClass register_class = nullptr;
    c::RegisterMethod register_method = nullptr;
    c::UnregisterClass unregister_class = nullptr;

    // From here on filled at the Scene level.
    bool scene_level = false; ///< everything below is there
    std::array<TypeFunctions, c::TYPE_COUNT> types{};
    c::BuiltinMethod dictionary_keys = nullptr;
    c::BuiltinMethod color_html_is_valid = nullptr;
    c::BuiltinMethod color_html = nullptr;
    void* node_notification = nullptr;
    void* image_create_from_data = nullptr;
};

/// The table. Only `connect`, `load_scene_level` and `disconnect` change it.
const Engine& engine();

const TypeFunctions& functions_of(c::Type type);

/// Looks up the interface functions. False, with the reason printed if that is possible, when the
/// engine lacks one.
bool connect(c::GetProc get_proc, void* library) noexcept;

/// Looks up what the value types and the engine classes give. The calling thread is the main one.
bool load_scene_level() noexcept;

/// Forgets the table, down to the interface functions that `connect` found.
void unload_scene_level() noexcept;

} // namespace quorvel::bindings
