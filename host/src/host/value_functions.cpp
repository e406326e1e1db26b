// The interface functions that make, copy, convert, read and destroy values.

#include "host/shield.hpp"
#include "support/numbers.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace host::detail {
namespace {

/// The types whose values the host makes.
constexpr std::array SERVED{
    Type::Bool,
    Type::Int,
    Type::Float,
    Type::String,
    Type::Vector2,
    Type::Vector2i,
    Type::Vector3,
    Type::Color,
    Type::StringName,
    Type::NodePath,
    Type::Object,
    Type::Dictionary,
    Type::Array,
    Type::PackedByteArray,
    Type::PackedInt32Array,
    Type::PackedInt64Array,
    Type::PackedStringArray,
    Type::PackedVector2Array,
};

// Nil is not in the list, nor are packed types such as PackedFloat32Array, so they count as not
// served.
bool served(Type type) {
    return std::ranges::find(SERVED, type) != SERVED.end();
}

/// The function of a family (a class template over the type with a static `call`) for the type,
/// or null when the host does not serve the type.
template <template <Type> class Family>
auto pick(Type type) {
    // Tests the type against each entry of SERVED in a fold, because a template argument must be
    // known at compile time while `type` is not. This instantiates the family for every served
    // type, so its `call` must compile for each of them, even for one that callers never ask for.
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        // The pointer type is taken from the first served type, so `call` must have the same
        // signature whatever the type. It stays null when no entry matches.
        decltype(&Family<SERVED[0]>::call) found = nullptr;
        ((SERVED[Index] == type ? (found = &Family<SERVED[Index]>::call, 0) : 0), ...);
        return found;
    }(std::make_index_sequence<SERVED.size()>());
}

// Strings and names.

void print_error(const char* message, const char* function, const char* file, std::int32_t line,
                 std::uint8_t /*notify_editor*/) {
    // Null texts are replaced by empty ones before they reach the engine's error record.
    shielded("print_error", [&] {
        engine().error(message ? message : "", function ? function : "", file ? file : "", line);
    });
}

// Makes a String at `raw` and answers 0 when the bytes were well formed, 1 when at least one was
// replaced. The String is made in both cases, so the answer is a warning and not a failure.
std::int64_t string_new_with_utf8_chars_and_len2(void* raw, const char* bytes,
                                                 std::int64_t length) {
    return shielded("string_new_with_utf8_chars_and_len2", [&]() -> std::int64_t {
        // A null address is accepted with length 0, as an empty text. A negative length, or null
        // with a positive length, is a fault.
        if (length < 0 || (!bytes && length > 0)) {
            engine().fault("string_new_with_utf8_chars_and_len2: " + std::to_string(length) +
                           " bytes at " + (bytes ? "an address" : "null"));
            // Goes on with an empty text, so that `raw` still becomes a String the caller can use
            // and destroy.
            length = 0;
        }
        Decoded decoded =
            decode_utf8(length == 0 ? std::string_view()
                                    : std::string_view(bytes, static_cast<std::size_t>(length)));
        engine().make_handle(Type::String, raw, "string_new_with_utf8_chars_and_len2").text =
            std::make_shared<const Text>(std::move(decoded.text));
        return decoded.well_formed ? 0 : 1;
    });
}

// Answers the full length in UTF-8 bytes, whatever was copied. A caller can therefore ask with a
// null buffer first, make room, and call again. For a text of 3 bytes and a room of 2, two bytes
// are copied and the answer is 3.
std::int64_t string_to_utf8_chars(const void* string, char* buffer, std::int64_t room) {
    return shielded("string_to_utf8_chars", [&]() -> std::int64_t {
        const std::string bytes =
            encode_utf8(engine().text_of(Type::String, string, "string_to_utf8_chars"));
        // The copy is cut at a byte count, so a buffer that is too small may end in the middle of
        // a character.
        if (buffer && room > 0) {
            // The engine writes no terminator.
            std::copy_n(bytes.data(), std::min(bytes.size(), static_cast<std::size_t>(room)),
                        buffer);
        }
        return static_cast<std::int64_t>(bytes.size());
    });
}

// A null text gives an empty name. Malformed bytes are replaced as in a String, but here nothing
// tells the caller, since the function has no result.
void string_name_new_with_utf8_chars(void* raw, const char* text) {
    shielded("string_name_new_with_utf8_chars", [&] {
        engine().make_handle(Type::StringName, raw, "string_name_new_with_utf8_chars").text =
            std::make_shared<const Text>(decode_utf8(text ? text : "").text);
    });
}

// Variants.

void variant_new_nil(void* raw) {
    shielded("variant_new_nil", [&] { engine().make_variant(raw, Type::Nil, "variant_new_nil"); });
}

void variant_new_copy(void* raw, const void* source) {
    shielded("variant_new_copy", [&] {
        if (const Variant* original = engine().live_variant(source, "variant_new_copy")) {
            engine().make_variant_copy(raw, *original, "variant_new_copy");
        } else {
            // Without a live source the copy is nil, so `raw` holds a Variant either way and may
            // be destroyed like any other.
            engine().make_variant(raw, Type::Nil, "variant_new_copy");
        }
    });
}

void variant_destroy(void* live) {
    shielded("variant_destroy", [&] { engine().destroy_variant(live, "variant_destroy"); });
}

std::int32_t variant_get_type(const void* live) {
    return shielded("variant_get_type", [&] {
        const Variant* variant = engine().live_variant(live, "variant_get_type");
        // 0 is the number of Nil, so a Variant that is not live reads as nil.
        return variant ? variant->type : 0;
    });
}

/// The engine's printed form of the values the library prints; others are not served.
std::string printed(const Variant& variant) {
    const auto type = static_cast<Type>(variant.type);
    switch (type) {
    case Type::Nil:
        return "<null>";
    case Type::String:
    case Type::StringName:
    case Type::NodePath:
        return encode_utf8(engine().text_of(type, variant.data(), "variant_stringify"));
    case Type::Bool:
    case Type::Int:
    case Type::Float:
        // Numbers are printed in their JSON form: true for a bool, 2.0 for a whole float.
        return engine().read(type, variant.data(), "variant_stringify").to_json();
    default:
        engine().fault("variant_stringify: the host does not print a " + describe(type));
        return "";
    }
}

// Prints first and makes the String at `raw_string` afterwards. A source that is not live, or a
// type that is not printed, leaves an empty String there rather than raw memory.
void variant_stringify(const void* live, void* raw_string) {
    shielded("variant_stringify", [&] {
        const Variant* variant = engine().live_variant(live, "variant_stringify");
        const std::string text = variant ? printed(*variant) : std::string();
        engine().make_handle(Type::String, raw_string, "variant_stringify").text =
            std::make_shared<const Text>(decode_utf8(text).text);
    });
}

// Compares type numbers and needs no Variant. variant_construct applies the same check before it
// converts.
std::uint8_t variant_can_convert_strict(std::int32_t from, std::int32_t to) {
    return can_convert_strict(static_cast<Type>(from), static_cast<Type>(to)) ? 1 : 0;
}

/// A number as each of the three number types.
struct Number {
    // number_of fills both fields from one source, so that the caller can take the one its target
    // needs.
    std::int64_t integer = 0;
    double real = 0;
};

// Gives zero in both fields, with a fault, for a value that is neither bool, int nor float. An int
// beyond 2^53 may be rounded in `real`, while `integer` keeps it exactly.
Number number_of(const Value& value) {
    if (value.is<bool>()) {
        return {.integer = value.as<bool>() ? 1 : 0, .real = value.as<bool>() ? 1.0 : 0.0};
    }
    if (value.is<std::int64_t>()) {
        return {.integer = value.as<std::int64_t>(),
                .real = static_cast<double>(value.as<std::int64_t>())};
    }
    if (value.is<double>()) {
        // A plain cast of a double outside the range of int64 is undefined in C++, hence the
        // saturating conversion.
        return {.integer = sim::saturate<std::int64_t>(value.as<double>()),
                .real = value.as<double>()};
    }
    engine().fault("variant_construct: the host does not convert a " + describe(value.type()) +
                   " element to a number");
    return {};
}

// Calls `convert` once for each element, in order, and keeps whatever it returns. An element that
// could not be converted therefore still takes its place, and the result is as long as the source.
template <class Element>
Value packed_from(const Array& elements, auto convert) {
    std::vector<Element> converted;
    for (const Value& each : elements) {
        converted.push_back(convert(each));
    }
    return Value(std::move(converted));
}

/// The engine's conversion of a value to another type that the strict check allows.
Value converted(const Value& value, Type from, Type to) {
    // Handles three cases: an Array to a packed array, a packed array to an Array, and a number to
    // another number type. The caller must have passed served(to) and can_convert_strict first,
    // because the default branches below take the one type that is left without testing it.
    if (from == Type::Array) {
        const auto& elements = value.as<Array>();
        switch (to) {
        case Type::PackedByteArray:
            return packed_from<std::uint8_t>(elements, [](const Value& each) {
                // The cast keeps the low 8 bits: 300 becomes 44 and -1 becomes 255.
                return static_cast<std::uint8_t>(number_of(each).integer);
            });
        case Type::PackedInt32Array:
            return packed_from<std::int32_t>(elements, [](const Value& each) {
                // The cast keeps the low 32 bits, so 2^32 + 5 becomes 5.
                return static_cast<std::int32_t>(number_of(each).integer);
            });
        case Type::PackedInt64Array:
            return packed_from<std::int64_t>(
                elements, [](const Value& each) { return number_of(each).integer; });
        case Type::PackedStringArray:
            return packed_from<std::string>(elements, [](const Value& each) {
                // An element that is no String is written as its JSON, so the int 7 becomes "7".
                return each.is<std::string>() ? each.as<std::string>() : each.to_json();
            });
        // PackedVector2Array is the one served packed type not named above.
        default:
            return packed_from<Vector2>(elements, [](const Value& each) {
                if (!each.is<Vector2>()) {
                    engine().fault("variant_construct: a " + describe(each.type()) +
                                   " element in a PackedVector2Array");
                    // A zero vector stands in for the bad element, so the elements after it keep
                    // their index.
                    return Vector2{};
                }
                return each.as<Vector2>();
            });
        }
    }
    if (to == Type::Array) {
        // The constructor of Value picks the element's type: bytes and 32-bit integers widen to
        // int64, strings and vectors stay what they are.
        const auto listed = [](const auto& packed) {
            Array elements;
            for (const auto& each : packed) {
                elements.emplace_back(each);
            }
            return Value(std::move(elements));
        };
        switch (from) {
        case Type::PackedByteArray:
            return listed(value.as<PackedByteArray>());
        case Type::PackedInt32Array:
            return listed(value.as<PackedInt32Array>());
        case Type::PackedInt64Array:
            return listed(value.as<PackedInt64Array>());
        case Type::PackedStringArray:
            return listed(value.as<PackedStringArray>());
        default:
            return listed(value.as<PackedVector2Array>());
        }
    }
    // Neither side is an Array from here on, so the source is taken as a number. Anything else
    // ends in the fault of number_of and converts as zero.
    const Number number = number_of(value);
    switch (to) {
    case Type::Bool:
        // `real` is tested as well, so that 0.5 is true although its integer part is 0.
        return {number.integer != 0 || number.real != 0};
    case Type::Int:
        return {number.integer};
    // Float is the target left over.
    default:
        return {number.real};
    }
}

// Makes the Variant at `raw` by one of three routes: the same type is copied as it is, a name or
// path becomes a String, and the rest is read into a plain Value, converted and written back. The
// source must be live and its conversion to `to` already checked.
void construct_converted(void* raw, const Variant& source, Type to) {
    Engine& host = engine();
    const auto from = static_cast<Type>(source.type);
    if (from == to) {
        host.make_variant_copy(raw, source, "variant_construct");
    } else if (from == Type::StringName || from == Type::NodePath) {
        // The Variant is made first because its data() is where the String's handle goes. The code
        // points are then handed over directly, with no detour through UTF-8.
        host.make_variant(raw, Type::String, "variant_construct");
        host.make_handle(Type::String, static_cast<Variant*>(raw)->data(), "variant_construct")
            .text =
            std::make_shared<const Text>(host.text_of(from, source.data(), "variant_construct"));
    } else {
        const Value value = host.read(from, source.data(), "variant_construct");
        host.make_variant_from(raw, converted(value, from, to), "variant_construct");
    }
}

// Works out the result in `outcome` and reports it at the end. Whichever branch runs, `raw` is
// given a Variant: a default value for no argument, a converted one for one argument, or nil on an
// error. The caller may therefore destroy it without looking at the error first.
void variant_construct(std::int32_t type, void* raw, const void* const* arguments,
                       std::int32_t count, CallErrorRecord* error) {
    shielded("variant_construct", [&] {
        Engine& host = engine();
        CallErrorRecord outcome;
        const auto to = static_cast<Type>(type);
        // `arguments` is read for a count of exactly 1, so it may be null when the count is 0.
        const Variant* source =
            count == 1 ? host.live_variant(arguments[0], "variant_construct") : nullptr;
        // Tested before the source, so an unserved type or a wrong count is reported as such even
        // when an argument is unusable. Two arguments, for instance, record a fault, set error 1
        // and leave nil.
        if (!served(to) || count < 0 || count > 1) {
            host.fault("variant_construct: the host does not construct a " + describe(to) +
                       " from " + std::to_string(count) + " arguments");
            outcome = {.error = 1};
        } else if (count == 0) {
            // make_variant sets the type and returns the Variant, whose data() then receives the
            // default value of that type.
            host.make_default(to, host.make_variant(raw, to, "variant_construct").data(),
                              "variant_construct");
        } else if (!source || !can_convert_strict(static_cast<Type>(source->type), to)) {
            // Also covers an argument that is not live. `expected` carries the type that was asked
            // for back to the caller, and no fault is recorded here, as the call error itself
            // tells of the failure.
            outcome = {.error = 2, .expected = type};
        } else {
            construct_converted(raw, *source, to);
        }
        if (outcome.error != 0) {
            host.make_variant(raw, Type::Nil, "variant_construct");
        }
        // The outcome is written after the Variant is made, and a null record costs the caller the
        // answer but not the result.
        if (error) {
            *error = outcome;
        } else {
            host.fault("variant_construct: a null call error");
        }
    });
}

// Constructors and destructors of each type.

template <Type T>
struct FromType {
    // Wraps a bare value in a Variant: the Variant of type T is made first, then `value` is copied
    // into its storage. The source stays with the caller, who still has to destroy it.
    static void call(void* raw, const void* value) {
        shielded("a from-type constructor", [&] {
            Engine& host = engine();
            host.make_copy(T, host.make_variant(raw, T, "a from-type constructor").data(), value,
                           "a from-type constructor");
        });
    }
};

// Unwraps a Variant into a bare value of type T at `raw`. Nothing is converted here: the Variant
// must hold exactly T, and a mismatch gives the default value of T.
template <Type T>
struct ToType {
    static void call(void* raw, const void* live) {
        shielded("a to-type constructor", [&] {
            Engine& host = engine();
            const Variant* variant = host.live_variant(live, "a to-type constructor");
            if (variant && variant->type == static_cast<std::int32_t>(T)) {
                // An object comes out as the bare pointer: the Variant keeps its reference.
                if (T == Type::Object) {
                    // Copies the pointer's own bytes and takes no reference, so the pointer is
                    // good while something else keeps the object alive.
                    std::memcpy(raw, variant->data(), sizeof(void*));
                } else {
                    host.make_copy(T, raw, variant->data(), "a to-type constructor");
                }
                return;
            }
            // Only a live Variant of another type is reported at this point; without a live one
            // there is no type to name.
            if (variant) {
                host.fault("a to-type constructor for " + describe(T) + " given a Variant of " +
                           describe(static_cast<Type>(variant->type)));
            }
            // `raw` gets a default value after a failure as well, since the caller goes on to use
            // and destroy it as a T.
            host.make_default(T, raw, "a to-type constructor");
        });
    }
};

template <Type T>
struct DefaultConstructor {
    // Takes the argument list because the constructors share one signature, but reads nothing from
    // it, so it may be null.
    static void call(void* raw, const void* const* /*arguments*/) {
        shielded("a default constructor",
                 [&] { engine().make_default(T, raw, "a default constructor"); });
    }
};

template <Type T>
struct CopyConstructor {
    // The one argument is the address of the value to copy, which must be of type T as well.
    static void call(void* raw, const void* const* arguments) {
        shielded("a copy constructor",
                 [&] { engine().make_copy(T, raw, arguments[0], "a copy constructor"); });
    }
};

template <Type T>
struct Destructor {
    // Ends a bare value of type T. A Variant goes through variant_destroy instead.
    static void call(void* live) {
        shielded("a destructor", [&] { engine().destroy(T, live, "a destructor"); });
    }
};

// Gives null for a type that is not served. The pointer is returned under a general function type
// and must be cast back to the signature of `call` before it is used.
InterfaceFunction get_variant_from_type_constructor(std::int32_t type) {
    return reinterpret_cast<InterfaceFunction>(pick<FromType>(static_cast<Type>(type)));
}

InterfaceFunction get_variant_to_type_constructor(std::int32_t type) {
    return reinterpret_cast<InterfaceFunction>(pick<ToType>(static_cast<Type>(type)));
}

// Index 0 is the constructor without arguments and 1 the one that copies a value of the same type.
// Other indexes give null, with no fault recorded.
InterfaceFunction variant_get_ptr_constructor(std::int32_t type, std::int32_t index) {
    const auto wanted = static_cast<Type>(type);
    switch (index) {
    case 0:
        return reinterpret_cast<InterfaceFunction>(pick<DefaultConstructor>(wanted));
    case 1:
        return reinterpret_cast<InterfaceFunction>(pick<CopyConstructor>(wanted));
    default:
        return nullptr;
    }
}

InterfaceFunction variant_get_ptr_destructor(std::int32_t type) {
    const auto wanted = static_cast<Type>(type);
    // Types whose values hold shared data behind a handle need a destructor. Plain ones such as
    // Int or Vector2 give null, and so does Object, which outside a Variant is a bare pointer.
    const bool owns = wanted == Type::String || wanted == Type::StringName ||
                      wanted == Type::NodePath || wanted == Type::Array ||
                      wanted == Type::Dictionary || is_packed(wanted);
    // A packed type that is not in SERVED passes the test above but still gets null from pick.
    return owns ? reinterpret_cast<InterfaceFunction>(pick<Destructor>(wanted)) : nullptr;
}

// Elements of containers.

void* array_operator_index(void* self, std::int64_t index) {
    return shielded("array_operator_index", [&]() -> void* {
        const Handle* array = engine().live_handle(Type::Array, self, "array_operator_index");
        // cmp_greater_equal compares by true value, so -1 is not past the end; negative indexes
        // need the test of their own.
        if (!array || index < 0 || std::cmp_greater_equal(index, array->array->elements.size())) {
            return nullptr;
        }
        // Points at the element itself. An Array is shared by reference, so a write through the
        // pointer shows in each handle to the same data, unlike in the packed arrays below. The
        // pointer should not be kept across a resize.
        return &array->array->elements[static_cast<std::size_t>(index)];
    });
}

const void* array_operator_index_const(const void* self, std::int64_t index) {
    // Casting the const away is harmless, as the lookup itself changes nothing.
    return array_operator_index(const_cast<void*>(self), index);
}

// Finds the value under `key` by going through the entries in order. When it is missing, `add`
// decides between appending it with a nil value and recording a fault. The pointer returned leads
// into the entries, so it should not be kept across further changes to the Dictionary. `use` names
// the calling function in fault messages.
Variant* dictionary_entry(const void* self, const void* key, bool add, const char* use) {
    Engine& host = engine();
    const Handle* dictionary = host.live_handle(Type::Dictionary, self, use);
    const Variant* wanted = host.live_variant(key, use);
    if (!dictionary || !wanted) {
        return nullptr;
    }
    for (auto& [present, value] : dictionary->dictionary->entries) {
        // same_key decides what counts as equal, so lookup and insertion agree and a key is not
        // added twice.
        if (host.same_key(present, *wanted)) {
            return &value;
        }
    }
    if (!add) {
        host.fault(std::string(use) + ": the key is not present");
        return nullptr;
    }
    // The new entry goes to the end, which keeps the order in which keys were first set.
    auto& entry = dictionary->dictionary->entries.emplace_back();
    // The Dictionary gets a copy of the key, so the caller may destroy its own afterwards.
    host.make_variant_copy(&entry.first, *wanted, "a Dictionary key");
    host.make_variant(&entry.second, Type::Nil, "a new Dictionary value");
    return &entry.second;
}

void* dictionary_operator_index(void* self, const void* key) {
    // Access through this function adds a missing key with a nil value, even when the caller
    // merely wants to read it.
    return shielded("dictionary_operator_index",
                    [&] { return dictionary_entry(self, key, true, "dictionary_operator_index"); });
}

const void* dictionary_operator_index_const(const void* self, const void* key) {
    // Reading must not change the Dictionary, so a missing key gives a fault and null here.
    return shielded("dictionary_operator_index_const", [&] {
        return dictionary_entry(self, key, false, "dictionary_operator_index_const");
    });
}

/// The element at `index`, null outside the array; writable access first unshares it.
template <Type T, bool Writable>
void* packed_index(const void* self, std::int64_t index) {
    return shielded("a packed array index", [&]() -> void* {
        Handle* packed = engine().live_handle(T, self, "a packed array index");
        if (!packed) {
            return nullptr;
        }
        // Elements lie side by side in one run of bytes, so the count follows from the width: 12
        // bytes of 4-byte integers are 3 elements, and index 2 starts at byte 8.
        const std::size_t count = packed->packed->bytes.size() / element_width(T);
        if (index < 0 || std::cmp_greater_equal(index, count)) {
            return nullptr;
        }
        // Packed arrays are values whose copies share data until one is written. Unsharing must
        // come before the address is taken, or a write would reach the other copies too. It stands
        // after the range check, so an index outside the array causes no copy.
        PackedData& data = Writable ? engine().unshare(*packed) : *packed->packed;
        return data.bytes.data() + (static_cast<std::size_t>(index) * element_width(T));
    });
}

template <Type T>
void* packed_operator_index(void* self, std::int64_t index) {
    return packed_index<T, true>(self, index);
}

template <Type T>
const void* packed_operator_index_const(const void* self, std::int64_t index) {
    // Shares its data with other copies, so the pointer is for reading only.
    return packed_index<T, false>(self, index);
}

// Built-in methods.

using BuiltinMethod = void (*)(void* self, const void* const* arguments, void* result,
                               std::int32_t count);

// Compares the argument count with what the method takes. On false the fault is already recorded,
// and the caller just returns without touching its result.
bool counted(const char* method, std::int32_t count, std::int32_t wanted) {
    if (count != wanted) {
        engine().fault(std::string(method) + ": " + std::to_string(count) +
                       " arguments where it takes " + std::to_string(wanted));
    }
    return count == wanted;
}

// Answers the number of elements as an int64. An Array counts its Variants; a packed array divides
// its bytes by the element width. With a wrong count or a dead handle, `result` stays as the
// caller left it.
template <Type T>
void size(void* self, const void* const* /*arguments*/, void* result, std::int32_t count) {
    shielded("size", [&] {
        const Handle* handle = engine().live_handle(T, self, "size");
        if (!counted("size", count, 0) || !handle) {
            return;
        }
        const std::size_t elements = T == Type::Array
                                         ? handle->array->elements.size()
                                         : handle->packed->bytes.size() / element_width(T);
        const auto answer = static_cast<std::int64_t>(elements);
        // `result` is untyped memory, so the answer is copied in as bytes; the caller must provide
        // room for an int64.
        std::memcpy(result, &answer, sizeof answer);
    });
}

constexpr std::int64_t INVALID_PARAMETER = 31;

// Changes the length and answers 0, or the error number below for a negative length. An Array is
// resized in place, so its other handles see the change; a packed array is unshared first, so its
// copies keep their length.
template <Type T>
void resize(void* self, const void* const* arguments, void* result, std::int32_t count) {
    shielded("resize", [&] {
        Engine& host = engine();
        Handle* handle = host.live_handle(T, self, "resize");
        if (!counted("resize", count, 1) || !handle) {
            return;
        }
        std::int64_t wanted = 0;
        // Arguments arrive as addresses of bare values, here an int64.
        std::memcpy(&wanted, arguments[0], sizeof wanted);
        std::int64_t answer = 0;
        if (wanted < 0) {
            // The container is left as it was, and the caller learns of it from the answer alone.
            answer = INVALID_PARAMETER;
        } else if constexpr (T == Type::Array) {
            auto& elements = handle->array->elements;
            const auto size = static_cast<std::size_t>(wanted);
            // Cut elements are destroyed while they still exist, before resize takes their
            // storage. Going from 5 to 3 destroys elements 3 and 4.
            for (std::size_t at = size; at < elements.size(); ++at) {
                host.destroy_variant(&elements[at], "resize");
            }
            const std::size_t old = elements.size();
            elements.resize(size);
            // New slots become nil Variants before anyone can read them. Going from 3 to 5 makes
            // elements 3 and 4; when shrinking, `old` is past `size` and the loop does nothing.
            for (std::size_t at = old; at < size; ++at) {
                host.make_variant(&elements[at], Type::Nil, "resize");
            }
        } else {
            // Must precede both loops: they destroy and create elements in the data, which another
            // copy might still be using.
            PackedData& data = host.unshare(*handle);
            const std::size_t element = element_width(T);
            const std::size_t old = data.bytes.size() / element;
            const auto size = static_cast<std::size_t>(wanted);
            // Strings are the packed elements that own something, so they alone are ended one by
            // one. For the other types the condition is false from the start.
            for (std::size_t at = size; T == Type::PackedStringArray && at < old; ++at) {
                host.destroy(Type::String, data.bytes.data() + (at * element), "resize");
            }
            data.bytes.resize(size * element);
            // New String slots need a real empty String, because bytes alone are not a handle.
            // This follows the resize, which may have moved the data.
            for (std::size_t at = old; T == Type::PackedStringArray && at < size; ++at) {
                host.make_default(Type::String, data.bytes.data() + (at * element), "resize");
            }
        }
        std::memcpy(result, &answer, sizeof answer);
    });
}

// Replaces the content of the Array at `result` with copies of the keys, in the order of the
// entries. `result` must already be a live Array; otherwise nothing is written.
void keys(void* self, const void* const* /*arguments*/, void* result, std::int32_t count) {
    shielded("keys", [&] {
        Engine& host = engine();
        const Handle* dictionary = host.live_handle(Type::Dictionary, self, "keys");
        Handle* answer = host.live_handle(Type::Array, result, "the result of keys");
        if (!counted("keys", count, 0) || !dictionary || !answer) {
            return;
        }
        // Built apart from the old content, so other handles to the Array that `result` held
        // before do not see it change.
        auto fresh = std::make_shared<ArrayData>();
        fresh->elements.resize(dictionary->dictionary->entries.size());
        for (std::size_t at = 0; at < fresh->elements.size(); ++at) {
            host.make_variant_copy(&fresh->elements[at], dictionary->dictionary->entries[at].first,
                                   "keys");
        }
        // The handle takes the new data first, and the old data is let go afterwards, so the
        // handle does not point at data that is being released.
        host.drop(std::exchange(answer->array, std::move(fresh)));
    });
}

/// The colour an HTML colour text names: an optional '#', then 3, 4, 6 or 8 hex digits.
std::optional<Color> html_color(const Text& text) {
    std::u32string_view digits = text;
    if (digits.starts_with(U'#')) {
        digits.remove_prefix(1);
    }
    const std::size_t count = digits.size();
    // Five or seven digits are refused, and so is an empty text.
    if (count != 3 && count != 4 && count != 6 && count != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so a text with 3 or 6 digits is opaque; 4 or 8 digits overwrite it.
    std::array<float, 4> channels{0, 0, 0, 1};
    const std::size_t per_channel = count <= 4 ? 1 : 2;
    for (std::size_t channel = 0; channel * per_channel < count; ++channel) {
        std::uint32_t value = 0;
        for (const char32_t digit : digits.substr(channel * per_channel, per_channel)) {
            // The digits stand twice, with lower-case and with upper-case letters, so the position
            // modulo 16 is the value: 'B' is found at 27, which gives 11.
            const auto hex = std::u32string_view(U"0123456789abcdef0123456789ABCDEF").find(digit);
            if (hex == std::u32string_view::npos) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<std::uint32_t>(hex % 16);
        }
        // A single digit is divided by 15, which equals writing it twice: 8 / 15 is the same as
        // 0x88 / 255. "#f80" gives red 1, green 8 / 15, blue 0 and alpha 1.
        channels.at(channel) = per_channel == 1 ? static_cast<float>(value) / 15.0F
                                                : static_cast<float>(value) / 255.0F;
    }
    return Color{.r = channels[0], .g = channels[1], .b = channels[2], .a = channels[3]};
}

// Runs the same parser as html, so the two agree on what is valid. A bad text is an ordinary
// answer of 0 here and no fault.
void html_is_valid(void* /*self*/, const void* const* arguments, void* result, std::int32_t count) {
    shielded("html_is_valid", [&] {
        if (counted("html_is_valid", count, 1)) {
            const Text text = engine().text_of(Type::String, arguments[0], "html_is_valid");
            *static_cast<std::uint8_t*>(result) = html_color(text) ? 1 : 0;
        }
    });
}

// Parses the text into a Color at `result`. Callers that are unsure of the text should ask
// html_is_valid first, because a bad one is recorded as a fault.
void html(void* /*self*/, const void* const* arguments, void* result, std::int32_t count) {
    shielded("html", [&] {
        if (!counted("html", count, 1)) {
            return;
        }
        const Text text = engine().text_of(Type::String, arguments[0], "html");
        const std::optional<Color> color = html_color(text);
        if (!color) {
            engine().fault("html: \"" + encode_utf8(text) + "\" is no HTML colour");
        }
        // A bad text gives opaque black, so `result` holds a proper Color even then.
        const Color answer = color.value_or(Color{.a = 1});
        std::memcpy(result, &answer, sizeof answer);
    });
}

// One row of the lookup table: the type and name find the method, and the hash must then agree
// with the one the caller asks for.
struct Builtin {
    Type type;
    std::string_view name;
    std::int64_t hash;
    BuiltinMethod method;
};

// The hash goes with the method and not with the type, so the rows of `size` share one, as do
// those of `resize`.
constexpr std::int64_t SIZE = 3173160232;
constexpr std::int64_t RESIZE = 848867239;

// A type and name may stand here once, as the search stops at the first match. A new row for
// `size` or `resize` also needs a type that is an Array or has an element width.
constexpr std::array BUILTINS{
    Builtin{Type::Array, "size", SIZE, &size<Type::Array>},
    Builtin{Type::Array, "resize", RESIZE, &resize<Type::Array>},
    Builtin{Type::PackedByteArray, "size", SIZE, &size<Type::PackedByteArray>},
    Builtin{Type::PackedByteArray, "resize", RESIZE, &resize<Type::PackedByteArray>},
    Builtin{Type::PackedInt32Array, "size", SIZE, &size<Type::PackedInt32Array>},
    Builtin{Type::PackedInt32Array, "resize", RESIZE, &resize<Type::PackedInt32Array>},
    Builtin{Type::PackedInt64Array, "size", SIZE, &size<Type::PackedInt64Array>},
    Builtin{Type::PackedInt64Array, "resize", RESIZE, &resize<Type::PackedInt64Array>},
    Builtin{Type::PackedStringArray, "size", SIZE, &size<Type::PackedStringArray>},
    Builtin{Type::PackedStringArray, "resize", RESIZE, &resize<Type::PackedStringArray>},
    Builtin{Type::PackedVector2Array, "size", SIZE, &size<Type::PackedVector2Array>},
    Builtin{Type::PackedVector2Array, "resize", RESIZE, &resize<Type::PackedVector2Array>},
    Builtin{Type::Dictionary, "keys", 4144163970, &keys},
    Builtin{Type::Color, "html_is_valid", 2942997125, &html_is_valid},
    Builtin{Type::Color, "html", 2500054655, &html},
};

// Looks a method up by type, name and hash, and records a fault with null when it fails. The hash
// is compared after the name, so the message can tell a method the host lacks from one it has
// under another hash.
InterfaceFunction variant_get_ptr_builtin_method(std::int32_t type, const void* name,
                                                 std::int64_t hash) {
    return shielded("variant_get_ptr_builtin_method", [&]() -> InterfaceFunction {
        const auto owner = static_cast<Type>(type);
        const std::string method =
            encode_utf8(engine().text_of(Type::StringName, name, "variant_get_ptr_builtin_method"));
        for (const Builtin& each : BUILTINS) {
            if (each.type == owner && each.name == method) {
                if (each.hash == hash) {
                    return reinterpret_cast<InterfaceFunction>(each.method);
                }
                engine().fault("variant_get_ptr_builtin_method: " + describe(owner) + "." + method +
                               " has no hash " + std::to_string(hash));
                // Stops here, since no later row can have the same type and name.
                return nullptr;
            }
        }
        engine().fault("variant_get_ptr_builtin_method: the host has no " + describe(owner) + "." +
                       method);
        return nullptr;
    });
}

// The names under which the functions above are handed out; a function that is not listed cannot
// be found through value_functions. The array is const and not constexpr because named() uses
// reinterpret_cast, which constant expressions do not allow. It is therefore filled when the
// program starts and should not be read from the static initialisers of other files.
const std::array FUNCTIONS{
    named("print_error", &print_error),
    named("string_new_with_utf8_chars_and_len2", &string_new_with_utf8_chars_and_len2),
    named("string_to_utf8_chars", &string_to_utf8_chars),
    named("string_name_new_with_utf8_chars", &string_name_new_with_utf8_chars),
    named("variant_new_nil", &variant_new_nil),
    named("variant_new_copy", &variant_new_copy),
    named("variant_destroy", &variant_destroy),
    named("variant_get_type", &variant_get_type),
    named("variant_stringify", &variant_stringify),
    named("variant_can_convert_strict", &variant_can_convert_strict),
    named("variant_construct", &variant_construct),
    named("get_variant_from_type_constructor", &get_variant_from_type_constructor),
    named("get_variant_to_type_constructor", &get_variant_to_type_constructor),
    named("variant_get_ptr_constructor", &variant_get_ptr_constructor),
    named("variant_get_ptr_destructor", &variant_get_ptr_destructor),
    named("variant_get_ptr_builtin_method", &variant_get_ptr_builtin_method),
    named("array_operator_index", &array_operator_index),
    named("array_operator_index_const", &array_operator_index_const),
    named("dictionary_operator_index", &dictionary_operator_index),
    named("dictionary_operator_index_const", &dictionary_operator_index_const),
    named("packed_byte_array_operator_index", &packed_operator_index<Type::PackedByteArray>),
    named("packed_int32_array_operator_index", &packed_operator_index<Type::PackedInt32Array>),
    named("packed_int64_array_operator_index", &packed_operator_index<Type::PackedInt64Array>),
    named("packed_vector2_array_operator_index", &packed_operator_index<Type::PackedVector2Array>),
    named("packed_string_array_operator_index", &packed_operator_index<Type::PackedStringArray>),
    named("packed_int32_array_operator_index_const",
          &packed_operator_index_const<Type::PackedInt32Array>),
    named("packed_int64_array_operator_index_const",
          &packed_operator_index_const<Type::PackedInt64Array>),
};

} // namespace

std::span<const NamedFunction> value_functions() {
    // The span refers to the static array itself, so it stays valid for as long as the program
    // runs.
    return FUNCTIONS;
}

} // namespace host::detail
