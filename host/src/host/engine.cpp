/*
 * Builds, copies, reads and destroys engine values in raw memory, and keeps a register of the live
 * ones so that misuse is recorded as a fault. Plain values are stored as their bytes; texts,
 * containers and packed arrays are stored as a pointer to a registered `Handle` that shares its
 * contents through shared pointers. A Variant wraps either kind and is registered by serial
 * number, so it may change address. Reads and destructions look a value up in the register first,
 * through the `live_` methods, and containers recurse into their elements by the same methods.
 * Destroying a value takes it off the register, and contents go with their last handle;
 * `report_leaks` turns what remains into faults and empties the register.
 */
#include "host/engine.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>

namespace host::detail {
namespace {

/// The second half of a packed array: its handle, scrambled, so that a copy of only the first
/// eight bytes is caught.
constexpr std::uint64_t PACKED_CHECK = 0x9E3779B97F4A7C15;

// These three keep their contents in `Handle::text`, so one code path makes and reads them.
bool is_text(Type type) {
    return type == Type::String || type == Type::StringName || type == Type::NodePath;
}

// Types whose value is a pointer to a registered `Handle`. Object is not among them: its pointer
// belongs to the `objects` register, so the methods that make, copy or destroy values treat it
// apart.
bool is_opaque(Type type) {
    return is_text(type) || type == Type::Array || type == Type::Dictionary || is_packed(type);
}

// No bounds check: `index` must be below `element_count`. In a PackedStringArray, element 2 starts
// at byte 16 and holds a String handle. The pointer is good only until `bytes` is resized.
std::byte* element(PackedData& data, Type type, std::size_t index) {
    return data.bytes.data() + (index * element_width(type));
}

std::size_t element_count(const PackedData& data, Type type) {
    return data.bytes.size() / element_width(type);
}

/// Plain values: the host's type and the engine's have one layout.
template <class T>
Value read_plain(const void* live) {
    // Goes through `load`, which copies bytes, so `live` need not be aligned for `T`.
    return Value(load<T>(live));
}

template <class Element>
Value read_elements(const PackedData& data) {
    // The size of `Element` must equal `element_width` of the array's type: 12 bytes read as
    // 4-byte integers give 3 elements.
    std::vector<Element> elements(data.bytes.size() / sizeof(Element));
    // An empty vector may return a null `data()`, which `memcpy` must not be given even for zero
    // bytes.
    if (!elements.empty()) {
        std::memcpy(elements.data(), data.bytes.data(), data.bytes.size());
    }
    return {std::move(elements)};
}

template <class Element>
void write_elements(PackedData& data, const std::vector<Element>& elements) {
    // Replaces whatever the array held. This suits plain elements only: String handles overwritten
    // here would stay in the register.
    data.bytes.resize(elements.size() * sizeof(Element));
    if (!elements.empty()) {
        std::memcpy(data.bytes.data(), elements.data(), data.bytes.size());
    }
}

/// Sets an entry as the engine does: a key that the Dictionary holds already keeps its place and
/// takes the new value.
void set_entry(Engine& host, DictionaryData& dictionary, const Value& key, const Value& value,
               const char* origin) {
    // The key is made as a live Variant before the search because `same_key` compares two live
    // Variants. Setting "a" to 1, "b" to 2 and then "a" to 3 leaves two entries, "a" with 3 first
    // and "b" with 2 second.
    Variant made;
    host.make_variant_from(&made, key, origin);
    auto& entries = dictionary.entries;
    const auto present = std::ranges::find_if(
        entries, [&](const auto& entry) { return host.same_key(entry.first, made); });
    if (present == entries.end()) {
        auto& entry = entries.emplace_back();
        // Copying the bytes is enough to move it, since the register knows a Variant by its serial
        // and not by its address. `made` must not be destroyed afterwards, as that would end the
        // entry's key too.
        entry.first = made; // the live Variant moves, bytes and all
        host.make_variant_from(&entry.second, value, origin);
    } else {
        // The stored key stays, so the new one has to be destroyed or it would be reported as a
        // leak. The old value is destroyed before its memory is reused for the same reason.
        host.destroy_variant(&made, origin);
        host.destroy_variant(&present->second, origin);
        host.make_variant_from(&present->second, value, origin);
    }
}

// Adds the quoted text to a leak's description, so that leaked texts with different contents are
// counted apart. Other kinds of handle add nothing.
std::string preview(const Handle& handle) {
    if (handle.text) {
        const std::string text = encode_utf8(*handle.text);
        return " \"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
    }
    return "";
}

} // namespace

std::size_t width(Type type) {
    switch (type) {
    case Type::Bool:
        return 1;
    case Type::Int:
    case Type::Float:
    case Type::String:
    case Type::Vector2:
    case Type::Vector2i:
    case Type::StringName:
    case Type::NodePath:
    case Type::Object:
    case Type::Dictionary:
    case Type::Array:
        return 8;
    case Type::Vector3:
        return 12;
    case Type::Color:
        return 16;
    default:
        // A packed array takes 16 bytes: the handle in the first eight and its check in the second
        // eight.
        return is_packed(type) ? 16 : 0;
    }
}

bool is_packed(Type type) {
    return type == Type::PackedByteArray || type == Type::PackedInt32Array ||
           type == Type::PackedInt64Array || type == Type::PackedStringArray ||
           type == Type::PackedVector2Array;
}

// Only meaningful for a packed type. The default of 8 covers 64-bit integers, `Vector2` and the
// String handles of a PackedStringArray; a type that is not packed would get 8 as well.
std::size_t element_width(Type packed) {
    switch (packed) {
    case Type::PackedByteArray:
        return 1;
    case Type::PackedInt32Array:
        return 4;
    default:
        return 8;
    }
}

bool can_convert_strict(Type from, Type to) {
    const auto number = [](Type type) {
        return type == Type::Bool || type == Type::Int || type == Type::Float;
    };
    // Tests a range of the enumeration, so it also accepts packed types that `is_packed` does not
    // list because the host does not store them.
    const auto any_packed = [](Type type) {
        return type >= Type::PackedByteArray && type <= Type::PackedVector4Array;
    };
    // The relation is not symmetric: StringName to String passes, String to StringName does not.
    // One packed type does not convert to another, though either converts to and from Array.
    return from == to || (number(from) && number(to)) ||
           ((from == Type::StringName || from == Type::NodePath) && to == Type::String) ||
           (any_packed(from) && to == Type::Array) || (from == Type::Array && any_packed(to));
}

std::string describe(Type type) {
    return std::string(type_name(type)) + " (" + std::to_string(static_cast<std::int32_t>(type)) +
           ")";
}

// Records misuse and returns normally, so a caller must still choose a fallback result, such as
// null, nil or an empty text.
void Engine::fault(const std::string& what) {
    std::cerr << "host: fault: " << what << '\n';
    faults.push_back(what);
}

void Engine::error(std::string message, std::string function, std::string file, std::int32_t line) {
    // Printed first, because the strings are moved into the record below.
    std::cerr << "ERROR: " << message << "\n   at: " << function << " (" << file << ':' << line
              << ")\n";
    errors.push_back({.message = std::move(message),
                      .function = std::move(function),
                      .file = std::move(file),
                      .line = line});
}

std::ptrdiff_t Engine::find_class(std::string_view name) const {
    const auto found = std::ranges::find(classes, name, &Class::name);
    return found == classes.end() ? -1 : found - classes.begin();
}

// `raw` is treated as memory without a live value: whatever it held is overwritten and not
// destroyed.
void Engine::make_default(Type type, void* raw, const char* origin) {
    // Zero bytes are the default of a plain type, and of Object, where they make a null pointer. A
    // type of width 0 writes nothing.
    if (!is_opaque(type)) {
        std::memset(raw, 0, width(type));
        return;
    }
    // The handle comes with null contents. The branches below give it empty ones, because `read`
    // and `text_of` dereference them without a test.
    Handle& handle = make_handle(type, raw, origin);
    if (is_text(type)) {
        handle.text = std::make_shared<const Text>();
    } else if (type == Type::Array) {
        handle.array = std::make_shared<ArrayData>();
    } else if (type == Type::Dictionary) {
        handle.dictionary = std::make_shared<DictionaryData>();
    } else {
        handle.packed = std::make_shared<PackedData>();
    }
}

void Engine::make_copy(Type type, void* raw, const void* source, const char* origin) {
    if (type == Type::Object) {
        // The pointer is copied even if it is null or not live; only a live object gains a
        // reference.
        store(raw, load<Object*>(source));
        if (auto* object = load<Object*>(source); object && live_object(object, origin)) {
            reference(*object);
        }
        return;
    }
    if (!is_opaque(type)) {
        // `memmove` allows the source and the destination to overlap.
        std::memmove(raw, source, width(type));
        return;
    }
    const Handle* original = live_handle(type, source, origin);
    if (!original) {
        // After the fault the destination still becomes a live, empty value, so the caller can
        // destroy it as usual.
        make_default(type, raw, origin);
        return;
    }
    // The copy gets a handle and a register entry of its own and shares only the contents. Both
    // values must therefore be destroyed, and the contents' use count tells which of them is last.
    const Handle contents = *original;
    Handle& copy = make_handle(type, raw, origin);
    copy.text = contents.text;
    copy.array = contents.array;
    copy.dictionary = contents.dictionary;
    copy.packed = contents.packed;
}

// Writes a new live value into raw memory and recurses for containers, so nested values are
// registered too. A type mismatch throws before anything is written.
void Engine::make_from(Type type, const Value& value, void* raw, const char* origin) {
    if (value.type() != type) {
        throw std::logic_error("a " + describe(value.type()) + " made as a " + describe(type));
    }
    if (type == Type::Object) {
        // The new image starts with one reference, which this value owns and `destroy` gives back.
        // An Object value that holds no image becomes a null pointer.
        store(raw, value.is<Image>() ? &make_image(value.as<Image>()) : nullptr);
        return;
    }
    if (!is_opaque(type)) {
        std::visit(
            [&]<class T>(const T& plain) {
                // The visitor is compiled for all alternatives of the value, including strings and
                // containers, so the copy has to be ruled out at compile time for those.
                // `monostate` is trivially copyable but carries nothing to store.
                if constexpr (std::is_trivially_copyable_v<T> &&
                              !std::is_same_v<T, std::monostate>) {
                    std::memcpy(raw, &plain, width(type));
                }
            },
            value.alternatives());
        return;
    }
    Handle& handle = make_handle(type, raw, origin);
    switch (type) {
    case Type::String:
    case Type::StringName:
    case Type::NodePath:
        handle.text = std::make_shared<const Text>(decode_utf8(*value.text()).text);
        break;
    case Type::Array: {
        const auto& elements = value.as<Array>();
        handle.array = std::make_shared<ArrayData>();
        // Sized first, so that the Variants are built in place in their final slots.
        handle.array->elements.resize(elements.size());
        for (std::size_t at = 0; at < elements.size(); ++at) {
            make_variant_from(&handle.array->elements[at], elements[at], origin);
        }
        break;
    }
    case Type::Dictionary:
        handle.dictionary = std::make_shared<DictionaryData>();
        // As the engine sets the entries of a literal, one after the other.
        for (const auto& [key, element] : value.as<Dictionary>()) {
            set_entry(*this, *handle.dictionary, key, element, origin);
        }
        break;
    default:
        handle.packed = std::make_shared<PackedData>();
        if (type == Type::PackedStringArray) {
            const auto& strings = value.as<PackedStringArray>();
            // Sized first, because `element` needs the slots to exist; each then receives the
            // handle of a String of its own.
            handle.packed->bytes.resize(strings.size() * element_width(type));
            for (std::size_t at = 0; at < strings.size(); ++at) {
                make_from(Type::String, strings[at], element(*handle.packed, type, at), origin);
            }
        } else if (type == Type::PackedByteArray) {
            write_elements(*handle.packed, value.as<PackedByteArray>());
        } else if (type == Type::PackedInt32Array) {
            write_elements(*handle.packed, value.as<PackedInt32Array>());
        } else if (type == Type::PackedInt64Array) {
            write_elements(*handle.packed, value.as<PackedInt64Array>());
        } else {
            write_elements(*handle.packed, value.as<PackedVector2Array>());
        }
    }
}

// Ends the value without clearing its memory. For opaque types a second call on the same bytes
// finds no register entry and faults; plain types have nothing to release.
void Engine::destroy(Type type, void* live, const char* use) {
    if (type == Type::Object) {
        if (auto* object = load<Object*>(live); object && live_object(object, use)) {
            unreference(*object);
        }
        return;
    }
    if (!is_opaque(type)) {
        return;
    }
    Handle* handle = live_handle(type, live, use);
    if (!handle) {
        return;
    }
    // The handle leaves the register before its contents are dropped. `owned` keeps it alive
    // through the calls below, which rely on its reference still being counted.
    const auto owned = std::move(handles.extract(handle).mapped());
    drop(owned->array);
    drop(owned->dictionary);
    drop(type, owned->packed);
}

void Engine::drop(const std::shared_ptr<ArrayData>& array) {
    // A count of 1 means that the handle being destroyed is the last. With two copies of an Array,
    // destroying the first sees 2 and leaves the elements alone; destroying the second sees 1 and
    // destroys them.
    if (array && array.use_count() == 1) {
        for (Variant& each : array->elements) {
            destroy_variant(&each, "an element of an Array being destroyed");
        }
    }
}

void Engine::drop(const std::shared_ptr<DictionaryData>& dictionary) {
    if (dictionary && dictionary.use_count() == 1) {
        for (auto& [key, value] : dictionary->entries) {
            destroy_variant(&key, "a key of a Dictionary being destroyed");
            destroy_variant(&value, "a value of a Dictionary being destroyed");
        }
    }
}

void Engine::drop(Type type, const std::shared_ptr<PackedData>& packed) {
    // Only strings need this, since their bytes are handles. The bytes of the other packed types
    // are freed with the vector.
    if (packed && packed.use_count() == 1 && type == Type::PackedStringArray) {
        for (std::size_t at = 0; at < element_count(*packed, type); ++at) {
            destroy(Type::String, element(*packed, type, at),
                    "an element of a PackedStringArray being destroyed");
        }
    }
}

Value Engine::read(Type type, const void* live, const char* use) {
    switch (type) {
    case Type::Bool: {
        // Loaded as a byte, because a `bool` with another bit pattern than 0 or 1 is undefined. A
        // byte of 2 faults and then reads as true.
        const auto flag = load<std::uint8_t>(live);
        if (flag > 1) {
            fault(std::string(use) + ": a bool holds " + std::to_string(flag) + ", not 0 or 1");
        }
        return {flag != 0};
    }
    case Type::Int:
        return read_plain<std::int64_t>(live);
    case Type::Float:
        return read_plain<double>(live);
    case Type::Vector2:
        return read_plain<Vector2>(live);
    case Type::Vector2i:
        return read_plain<Vector2i>(live);
    case Type::Vector3:
        return read_plain<Vector3>(live);
    case Type::Color:
        return read_plain<Color>(live);
    case Type::String:
        return {encode_utf8(text_of(type, live, use))};
    case Type::StringName:
        return {StringName{encode_utf8(text_of(type, live, use))}};
    case Type::NodePath:
        return {NodePath{encode_utf8(text_of(type, live, use))}};
    case Type::Object: {
        const auto* object = load<const Object*>(live);
        // A null object reads as nil without a fault; a pointer that is not in the register reads
        // as nil with one.
        if (!object || !live_object(object, use)) {
            return {};
        }
        if (object->class_name != "Image") {
            fault(std::string(use) + ": the host cannot read a " + object->class_name +
                  " object as a value");
            return {};
        }
        return {object->image};
    }
    default:
        break;
    }
    // Reached by types without a case above. The opaque ones among them go on to the handle; the
    // rest cannot be read.
    if (!is_opaque(type)) {
        fault(std::string(use) + ": the host cannot read a " + describe(type) + " as a value");
        return {};
    }
    const Handle* handle = live_handle(type, live, use);
    if (!handle) {
        return {};
    }
    if (type == Type::Array) {
        Array elements;
        for (const Variant& each : handle->array->elements) {
            elements.push_back(read_variant(&each, use));
        }
        return {std::move(elements)};
    }
    if (type == Type::Dictionary) {
        Dictionary entries;
        for (const auto& [key, value] : handle->dictionary->entries) {
            entries.emplace_back(read_variant(&key, use), read_variant(&value, use));
        }
        return {std::move(entries)};
    }
    PackedData& data = *handle->packed;
    switch (type) {
    case Type::PackedByteArray:
        return read_elements<std::uint8_t>(data);
    case Type::PackedInt32Array:
        return read_elements<std::int32_t>(data);
    case Type::PackedInt64Array:
        return read_elements<std::int64_t>(data);
    case Type::PackedVector2Array:
        return read_elements<Vector2>(data);
    default: {
        PackedStringArray strings;
        for (std::size_t at = 0; at < element_count(data, type); ++at) {
            // `as<std::string>()` holds even after a fault, since reading a String then gives an
            // empty string and not nil.
            strings.push_back(read(Type::String, element(data, type, at), use).as<std::string>());
        }
        return {std::move(strings)};
    }
    }
}

// Starts a Variant in raw memory, which must have 24 bytes and an alignment of 8, and registers
// it. The caller must then fill the value bytes, because the register already takes it for a live
// value of `type`.
Variant& Engine::make_variant(void* raw, Type type, const char* origin) {
    auto* variant = std::construct_at(static_cast<Variant*>(raw));
    variant->type = static_cast<std::int32_t>(type);
    // The numbers start at 1, while a Variant that was only default-constructed has serial 0.
    variant->serial = next_serial++;
    variants.emplace(variant->serial, std::pair{type, origin});
    return *variant;
}

void Engine::make_variant_from(void* raw, const Value& value, const char* origin) {
    Variant& variant = make_variant(raw, value.type(), origin);
    make_from(value.type(), value, variant.data(), origin);
}

void Engine::make_variant_copy(void* raw, const Variant& source, const char* origin) {
    // Saved before `make_variant` writes to `raw`, so the copy still works if `raw` is the memory
    // of `source`.
    const Variant original = source;
    const auto type = static_cast<Type>(original.type);
    Variant& variant = make_variant(raw, type, origin);
    make_copy(type, variant.data(), original.data(), origin);
}

void Engine::destroy_variant(void* live, const char* use) {
    if (Variant* variant = live_variant(live, use)) {
        // The value goes first, while the Variant is still registered. Erasing the serial then
        // makes a later use of these bytes, or of a copy of them, fault.
        destroy(static_cast<Type>(variant->type), variant->data(), use);
        variants.erase(variant->serial);
    }
}

Value Engine::read_variant(const void* live, const char* use) {
    const Variant* variant = live_variant(live, use);
    // Type 0 returns nil here because `read` has no case for it and would record a fault.
    if (!variant || variant->type == 0) {
        return {};
    }
    return read(static_cast<Type>(variant->type), variant->data(), use);
}

// `pointer` must be null or point to 24 readable bytes, as the serial is read from there. Since
// the serial is the identity, bytes moved elsewhere still pass; of two byte copies, destroying one
// ends both.
Variant* Engine::live_variant(const void* pointer, const char* use) {
    if (!pointer) {
        fault(std::string(use) + ": a null Variant");
        return nullptr;
    }
    auto* variant = static_cast<Variant*>(const_cast<void*>(pointer));
    const auto found = variants.find(variant->serial);
    if (found == variants.end()) {
        fault(std::string(use) +
              ": not a live Variant (destroyed already, moved away, or never made)");
        return nullptr;
    }
    // The register remembers the type the Variant was made with, which catches a type field
    // overwritten since. Without this the value bytes would be read as the wrong type.
    if (static_cast<std::int32_t>(found->second.first) != variant->type) {
        fault(std::string(use) + ": a Variant made as " + describe(found->second.first) +
              " now says " + std::to_string(variant->type));
        return nullptr;
    }
    return variant;
}

bool Engine::same_key(const Variant& left, const Variant& right) {
    const auto type_of = [](const Variant& key) { return static_cast<Type>(key.type); };
    const auto string_like = [](Type type) {
        return type == Type::String || type == Type::StringName;
    };
    // Texts are compared across the two types. Otherwise the types must match, so the integer 1
    // and the float 1.0 are different keys.
    if (string_like(type_of(left)) && string_like(type_of(right))) {
        return text_of(type_of(left), left.data(), "a Dictionary key") ==
               text_of(type_of(right), right.data(), "a Dictionary key");
    }
    return left.type == right.type &&
           read_variant(&left, "a Dictionary key") == read_variant(&right, "a Dictionary key");
}

// Allocates and registers the handle and writes its address to `raw`. The contents stay null: the
// caller must set the member that belongs to `type`.
Handle& Engine::make_handle(Type type, void* raw, const char* origin) {
    auto owned = std::make_unique<Handle>(Handle{.type = type, .origin = origin});
    Handle* handle = owned.get();
    handles.emplace(handle, std::move(owned));
    store(raw, handle);
    if (is_packed(type)) {
        // The check depends on the handle, so stale second halves do not match a new first half. A
        // handle at 0x1000 stores 0x9E3779B97F4A6C15.
        store(static_cast<std::byte*>(raw) + 8,
              std::bit_cast<std::uint64_t>(handle) ^ PACKED_CHECK);
    }
    return *handle;
}

Handle* Engine::live_handle(Type type, const void* pointer, const char* use) {
    if (!pointer) {
        fault(std::string(use) + ": a null " + describe(type));
        return nullptr;
    }
    auto* handle = load<Handle*>(pointer);
    // The address is looked up before it is dereferenced, so a stray pointer is only compared, not
    // followed. The type and check tests below rely on this order.
    const auto found = handles.find(handle);
    if (found == handles.end()) {
        fault(std::string(use) + ": not a live " + describe(type) +
              " (destroyed already, moved away, or never made)");
        return nullptr;
    }
    if (handle->type != type) {
        fault(std::string(use) + ": a " + describe(handle->type) + " where a " + describe(type) +
              " belongs");
        return nullptr;
    }
    if (is_packed(type) && load<std::uint64_t>(static_cast<const std::byte*>(pointer) + 8) !=
                               (std::bit_cast<std::uint64_t>(handle) ^ PACKED_CHECK)) {
        fault(std::string(use) + ": a " + describe(type) +
              " whose second eight bytes were not copied with its first");
        return nullptr;
    }
    return handle;
}

// Returns a copy, so the result stays valid after the value is destroyed.
Text Engine::text_of(Type type, const void* pointer, const char* use) {
    const Handle* handle = live_handle(type, pointer, use);
    return handle ? *handle->text : Text();
}

// To be called before the contents of a packed array are written, and only on a packed handle, as
// `packed` must not be null.
PackedData& Engine::unshare(Handle& handle) {
    if (handle.packed.use_count() > 1) {
        auto copy = std::make_shared<PackedData>(*handle.packed);
        if (handle.type == Type::PackedStringArray) {
            // Copying the bytes duplicated the String handles, so two arrays would destroy the
            // same Strings. Each slot is overwritten with a new handle that shares the text:
            // unsharing an array of 3 strings registers 3 more Strings.
            for (std::size_t at = 0; at < element_count(*copy, handle.type); ++at) {
                make_copy(Type::String, element(*copy, handle.type, at),
                          element(*handle.packed, handle.type, at), handle.origin);
            }
        }
        handle.packed = std::move(copy);
    }
    return *handle.packed;
}

// The register owns the object, and its address stays the same as the map grows. It starts with
// zero references, which matters only for an Image.
Object& Engine::make_object(std::string class_name) {
    auto owned = std::make_unique<Object>();
    Object& object = *owned;
    object.class_name = std::move(class_name);
    objects.emplace(&object, std::move(owned));
    return object;
}

// Only the address is compared, so a freed or stray pointer can be passed without being
// dereferenced.
Object* Engine::live_object(const void* pointer, const char* use) {
    const auto found = objects.find(static_cast<const Object*>(pointer));
    if (found == objects.end()) {
        fault(std::string(use) + ": not a live object (freed already, or never made)");
        return nullptr;
    }
    return found->second.get();
}

Object& Engine::make_image(Image image) {
    Object& object = make_object("Image");
    object.image = std::move(image);
    object.references = 1;
    return object;
}

void Engine::reference(Object& object) {
    // Objects of other classes are not counted, so copying or destroying a value that points to
    // one does not affect its lifetime.
    if (object.class_name == "Image") {
        ++object.references;
    }
}

void Engine::unreference(Object& object) {
    // The count is lowered only for an Image. At zero the object is freed at once, and the
    // caller's reference to it must not be used again.
    if (object.class_name == "Image" && --object.references == 0) {
        objects.erase(&object);
    }
}

// Nested values are registered on their own and so are reported on their own: a leaked Array with
// one integer gives a fault for the Array and another for the Variant inside it.
void Engine::report_leaks(const char* when) {
    // One line for each kind of leak, in a stable order.
    std::map<std::string, std::size_t> leaks;
    // Equal descriptions are counted together, and the map sorts them, since the registers are
    // unordered.
    for (const auto& [serial, made] : variants) {
        ++leaks["a Variant of type " + describe(made.first) + " made by " + made.second];
    }
    for (const auto& [pointer, handle] : handles) {
        ++leaks["a " + describe(handle->type) + preview(*handle) + " made by " + handle->origin];
    }
    for (const auto& [pointer, object] : objects) {
        if (!object->held_by_host) {
            ++leaks["an object of class " + object->class_name];
        }
    }
    for (const auto& [what, count] : leaks) {
        fault(what + " is alive " + when +
              (count > 1 ? " (" + std::to_string(count) + " times)" : ""));
    }
    // Nothing needs to be destroyed one by one: handles inside Variants and packed bytes are plain
    // pointers, and the register owns what they point to. Objects held by the host are neither
    // reported nor removed.
    variants.clear();
    handles.clear();
    std::erase_if(objects, [](const auto& entry) { return !entry.second->held_by_host; });
}

} // namespace host::detail
