// A tiny extension library, written the plain C way, that the host's tests load. It registers
// the class `Probe` with a few sound methods and some that break the interface on purpose, each
// in one way, so that the tests can see the host catch it.

#ifdef _WIN32
#include <windows.h>
#define PROBE_EXPORT __declspec(dllexport)
#else
#include <dlfcn.h>
// Keeps the entry point visible to the loader even where the build hides symbols by default.
#define PROBE_EXPORT __attribute__((visibility("default")))
#endif

#include <array>
#include <cstdint>
#include <cstring>

// The faulty build also registers a method with records the engine cannot use, leaves its class
// registered and pins itself in memory, so that it cannot be unloaded.
#ifndef PROBE_FAULTY
#define PROBE_FAULTY 0
#endif

// Written as an extension in C would be, on the bare interface: arrays are plain arrays.
// NOLINTBEGIN(modernize-avoid-c-arrays)

namespace {

using Function = void (*)();
using GetProc = Function (*)(const char* name);

// Filled in by `extension_entry`; the two callbacks are then called once for each level, with the
// level as argument.
struct Init {
    std::int32_t minimum_level;
    void* userdata;
    void (*initialize)(void* userdata, std::int32_t level);
    void (*deinitialize)(void* userdata, std::int32_t level);
};

struct CallError {
    std::int32_t error;
    std::int32_t argument;
    std::int32_t expected;
};

// The pointers lead to values owned by whoever fills the record, here locals that are destroyed
// soon after the registering call. An empty name or text is a pointer to an empty value, not null;
// `register_faulty_method` breaks that rule.
struct PropertyInfo {
    std::int32_t type;
    void* name;
    void* class_name;
    std::uint32_t hint;
    void* hint_text;
    std::uint32_t usage;
};

using TypedCall = void (*)(void* method_data, void* instance, const void* const* arguments,
                           void* result);
using DynamicCall = void (*)(void* method_data, void* instance, const void* const* arguments,
                             std::int64_t count, void* result, CallError* error);

// `method_data` comes back on each call, so it must outlive the registration; here it points into
// METHODS, which is static. `arguments` and `argument_metadata` run in parallel, `argument_count`
// long.
struct MethodInfo {
    void* name;
    void* method_data;
    DynamicCall dynamic_call;
    TypedCall typed_call;
    std::uint32_t flags;
    std::uint8_t has_result;
    PropertyInfo* result;
    std::int32_t result_metadata;
    std::uint32_t argument_count;
    PropertyInfo* arguments;
    std::int32_t* argument_metadata;
    std::uint32_t default_count;
    void* defaults;
};

// The order and width of the fields are the interface, so fields this library leaves empty still
// need their places.
struct ClassInfo {
    std::array<std::uint8_t, 4> flags;
    std::array<void*, 12> unused;
    void* (*create)(void* class_data, std::uint8_t post_initialize);
    void (*free)(void* class_data, void* instance);
    void* (*recreate)(void* class_data, void* object);
    std::array<void*, 3> callbacks;
    void* class_data;
};

// Values as the engine lays them out: opaque, of these widths.
struct Variant {
    // Only storage: declaring a Variant constructs nothing and its end destroys nothing. Each one
    // has to be constructed and destroyed through `api`, and copying the bytes would not make a
    // second value.
    alignas(8) std::array<unsigned char, 24> bytes;
};
struct String {
    alignas(8) std::array<unsigned char, 8> bytes;
};
using StringName = String;
using Dictionary = String;
struct Packed {
    alignas(8) std::array<unsigned char, 16> bytes;
};

// These are the engine's own type numbers, also seen in its messages, such as "PackedInt64Array
// (31)".
constexpr std::int32_t NIL = 0;
constexpr std::int32_t BOOL = 1;
constexpr std::int32_t INT = 2;
constexpr std::int32_t STRING = 4;
constexpr std::int32_t STRING_NAME = 21;
constexpr std::int32_t OBJECT = 24;
constexpr std::int32_t DICTIONARY = 27;
constexpr std::int32_t PACKED_BYTES = 29;
constexpr std::int32_t PACKED_INT64 = 31;

// The engine's functions, fetched by name in `extension_entry` before anything else here may run.
// The members that return `Function` give a function for one type, which the helpers below cast to
// its real signature.
struct Api {
    void* library;
    GetProc get_proc;
    void (*print_error)(const char*, const char*, const char*, std::int32_t, std::uint8_t);
    std::int64_t (*string_new)(String*, const char*, std::int64_t);
    std::int64_t (*string_to_utf8)(const String*, char*, std::int64_t);
    void (*string_name_new)(StringName*, const char*);
    void (*variant_new_nil)(Variant*);
    void (*variant_destroy)(Variant*);
    void (*variant_construct)(std::int32_t, Variant*, const Variant* const*, std::int32_t,
                              CallError*);
    Function (*from_type)(std::int32_t);
    Function (*to_type)(std::int32_t);
    Function (*constructor)(std::int32_t, std::int32_t);
    Function (*destructor)(std::int32_t);
    Function (*builtin)(std::int32_t, const StringName*, std::int64_t);
    void* (*dictionary_index)(Dictionary*, const Variant*);
    void* (*packed_bytes_index)(Packed*, std::int64_t);
    const void* (*packed_int64_index)(const Packed*, std::int64_t);
    void* (*construct_object)(const StringName*);
    void (*set_instance)(void*, const StringName*, void*);
    void* (*method_bind)(const StringName*, const StringName*, std::int64_t);
    void (*ptrcall)(void*, void*, const void* const*, void*);
    void (*bind_call)(void*, void*, const Variant* const*, std::int64_t, Variant*, CallError*);
    void (*ref_set_object)(void*, void*);
    void (*register_class)(void*, const StringName*, const StringName*, const ClassInfo*);
    void (*register_method)(void*, const StringName*, const MethodInfo*);
    void (*unregister_class)(void*, const StringName*);
};

Api api;
// Alive from `initialize` to `deinitialize` at level 2; creating instances and registering methods
// both rely on it.
StringName class_name;
// Both method binds are looked up in `initialize` at level 2, before the class is registered and
// instances can be made.
void* notification = nullptr;
void* create_from_data = nullptr;
Variant kept; // the value that `keep` leaves in a static

template <class T>
void find(T& slot, const char* name) {
    // The cast checks nothing, so the type of the slot in `Api` must match the function of that
    // name exactly.
    slot = reinterpret_cast<T>(api.get_proc(name));
}

// Constructs in place, so `raw` must not hold a live String: its value would be lost without being
// destroyed. The length is in bytes.
void new_string(String* raw, const char* text) {
    api.string_new(raw, text, static_cast<std::int64_t>(std::strlen(text)));
}

// Ends the value but not its storage, which may then be constructed again, as `greet` does with
// its result.
void destroy(std::int32_t type, void* value) {
    reinterpret_cast<void (*)(void*)>(api.destructor(type))(value);
}

/// Copies a value into a new Variant.
void to_variant(std::int32_t type, Variant* raw, const void* value) {
    // The source stays the caller's, who still has to destroy it. `raw` must hold no live Variant.
    reinterpret_cast<void (*)(Variant*, const void*)>(api.from_type(type))(raw, value);
}

// Constructs a value of its own in `raw`; a String or packed array made this way must be destroyed
// apart from the Variant.
void from_variant(std::int32_t type, void* raw, const Variant* variant) {
    reinterpret_cast<void (*)(void*, const Variant*)>(api.to_type(type))(raw, variant);
}

// Constructor 0 takes no arguments, hence the null list.
void make_default(std::int32_t type, void* raw) {
    reinterpret_cast<void (*)(void*, const void* const*)>(api.constructor(type, 0))(raw, nullptr);
}

using Builtin = void (*)(void*, const void* const*, void*, std::int32_t);

// The hash must fit the method's signature; if it does not, the result is null, which `lookups`
// relies on. The name is needed only for the lookup and is destroyed before returning.
Builtin builtin(std::int32_t type, const char* name, std::int64_t hash) {
    StringName method;
    api.string_name_new(&method, name);
    auto* found = reinterpret_cast<Builtin>(api.builtin(type, &method, hash));
    destroy(STRING_NAME, &method);
    return found;
}

void set_entry(Dictionary* dictionary, const char* key, std::int64_t value) {
    String text;
    new_string(&text, key);
    Variant name;
    to_variant(STRING, &name, &text);
    // The Variant has its own copy of the key, so the String can go at once.
    destroy(STRING, &text);
    // The index gives the place of the entry itself, which holds a live Variant even for a new
    // key. It is destroyed first so that the number is constructed over nothing.
    auto* slot = static_cast<Variant*>(api.dictionary_index(dictionary, &name));
    api.variant_destroy(slot);
    to_variant(INT, slot, &value);
    api.variant_destroy(&name);
}

// The methods. Each gets its arguments as values of their types and writes its result slot.

struct Instance {
    void* object;
};

// Each argument is a pointer to a 64-bit integer, and the result slot takes 8 bytes as well.
void add(const void* const* arguments, void* result) {
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::memcpy(&a, arguments[0], 8);
    std::memcpy(&b, arguments[1], 8);
    const std::int64_t sum = a + b;
    std::memcpy(result, &sum, 8);
}

void greet(const void* const* arguments, void* result) {
    char text[64] = "hello, ";
    const auto* name = static_cast<const String*>(arguments[0]);
    // The 7 bytes of "hello, " stay and the name goes after them, in at most 56 of the 57 bytes
    // left.
    const std::int64_t length = api.string_to_utf8(name, text + 7, 56);
    // The slot holds a live empty String, which has to be destroyed before another is constructed
    // there. `overwrite` omits this step.
    destroy(STRING, result);
    // The length is capped at 7 + 56 = 63, so the read stays inside the buffer. For "wörld", 6
    // bytes, it is 13.
    api.string_new(static_cast<String*>(result), text, 7 + (length < 56 ? length : 56));
}

void sum(const void* const* arguments, void* result) {
    const auto* values = static_cast<const Packed*>(arguments[0]);
    std::int64_t count = 0;
    // The signature takes the array as a mutable pointer for any builtin, though `size` only reads
    // it; hence the cast. The count is written through the third argument.
    builtin(PACKED_INT64, "size", 3173160232)(const_cast<Packed*>(values), nullptr, &count, 0);
    std::int64_t total = 0;
    for (std::int64_t at = 0; at < count; ++at) {
        std::int64_t each = 0;
        std::memcpy(&each, api.packed_int64_index(values, at), 8);
        total += each;
    }
    // The slot already holds an empty Dictionary, which is filled in place, so nothing is
    // destroyed or constructed here.
    auto* dictionary = static_cast<Dictionary*>(result);
    set_entry(dictionary, "count", count);
    set_entry(dictionary, "sum", total);
}

/// An L8 image whose bytes count up, as a Variant holding its one reference.
void make_picture(const void* const* arguments, Variant* image) {
    std::int64_t size[2] = {0, 0};
    std::memcpy(&size[0], arguments[0], 8);
    std::memcpy(&size[1], arguments[1], 8);
    Packed bytes;
    make_default(PACKED_BYTES, &bytes);
    // One byte a pixel, so 3 by 2 needs 6 bytes.
    std::int64_t length = size[0] * size[1];
    std::int64_t resized = 0;
    const void* length_argument = &length;
    // Arguments go as a list of pointers to values; with only one, the address of the pointer
    // serves as the list. `resized` is there to receive what `resize` returns.
    builtin(PACKED_BYTES, "resize", 848867239)(&bytes, &length_argument, &resized, 1);
    // Each byte is its index modulo 256, so 6 bytes hold 0 to 5.
    for (std::int64_t at = 0; at < length; ++at) {
        *static_cast<unsigned char*>(api.packed_bytes_index(&bytes, at)) =
            static_cast<unsigned char>(at);
    }
    const std::uint8_t mipmaps = 0;
    const std::int64_t format = 0;
    Variant values[5];
    to_variant(INT, &values[0], &size[0]);
    to_variant(INT, &values[1], &size[1]);
    to_variant(BOOL, &values[2], &mipmaps);
    to_variant(INT, &values[3], &format);
    to_variant(PACKED_BYTES, &values[4], &bytes);
    const Variant* pointers[5] = {&values[0], &values[1], &values[2], &values[3], &values[4]};
    CallError error{};
    // The method is static, so there is no instance. The answer is constructed in `image`, which
    // must therefore hold no live Variant on entry.
    api.bind_call(create_from_data, nullptr, pointers, 5, image, &error);
    // The five Variants are copies, so they are destroyed here and the array they were made from
    // separately below.
    for (Variant& each : values) {
        api.variant_destroy(&each);
    }
    destroy(PACKED_BYTES, &bytes);
}

void picture(const void* const* arguments, void* result) {
    Variant image;
    make_picture(arguments, &image);
    void* object = nullptr;
    // This gives a bare pointer without a reference of its own; until the next line only `image`
    // keeps the object alive.
    from_variant(OBJECT, static_cast<void*>(&object), &image);
    // The result slot takes its own reference here. It has to come before `image` is destroyed, or
    // the object would go with its last reference.
    api.ref_set_object(result, object);
    api.variant_destroy(&image);
}

void leak(const void* const* /*arguments*/, void* /*result*/) {
    String lost;
    // The String is left alive on purpose, so the host finds it after the Scene level and names
    // the function that made it.
    new_string(&lost, "lost");
}

void destroy_twice(const void* const* /*arguments*/, void* /*result*/) {
    String twice;
    new_string(&twice, "twice");
    destroy(STRING, &twice);
    // The first call ended the String, so this one meets storage without a live value, which the
    // host reports as "destroyed already".
    destroy(STRING, &twice);
}

void keep(const void* const* /*arguments*/, void* /*result*/) {
    String text;
    new_string(&text, "kept");
    // Only this Variant is left behind; the String it was copied from is destroyed below, so the
    // report names a Variant made by a from-type constructor.
    to_variant(STRING, &kept, &text);
    destroy(STRING, &text);
}

// Constructs over the empty String in the slot without destroying it, unlike `greet`. The dynamic
// form adds a second breach of its own, in `dynamic_call`.
void overwrite(const void* const* /*arguments*/, void* result) {
    new_string(static_cast<String*>(result), "over the empty one");
}

void wide(const void* const* /*arguments*/, void* result) {
    // The result is declared INT, which has 8 bytes, so the second 8 land outside the slot. In the
    // dynamic form the body writes to a 16-byte buffer instead, which is why the test uses the
    // typed form.
    std::memset(result, 0, 16);
}

void lookups(const void* const* /*arguments*/, void* result) {
    StringName object;
    StringName method;
    api.string_name_new(&object, "Object");
    api.string_name_new(&method, "notification");
    // An unknown function name, then two known methods with hashes that do not fit. `&&` stops at
    // the first request that succeeds, so a true result means all three were refused, in this
    // order.
    const bool refused = api.get_proc("no_such_function") == nullptr &&
                         builtin(PACKED_INT64, "size", 1) == nullptr &&
                         api.method_bind(&object, &method, 2) == nullptr;
    destroy(STRING_NAME, &object);
    destroy(STRING_NAME, &method);
    *static_cast<std::uint8_t*>(result) = refused ? 1 : 0;
}

struct Parameter {
    const char* name;
    std::int32_t type;
};

// One row of the table that drives registration and both call forms. `result` is NIL for a method
// without a result, and `count` tells how many of the two parameters are used. A third parameter
// would need larger arrays in `dynamic_call` and `register_methods` too.
struct Method {
    const char* name;
    void (*body)(const void* const*, void*);
    std::int32_t result;
    std::uint32_t flags;
    std::uint32_t count;
    Parameter parameters[2];
};

// Rows are registered in this order, which the host's tests check. A row's `result` and parameter
// types must match what its body reads and writes, as nothing else compares them.
const Method METHODS[] = {
    {"add", add, INT, 5, 2, {{"a", INT}, {"b", INT}}},
    {"greet", greet, STRING, 5, 1, {{"name", STRING}}},
    {"sum", sum, DICTIONARY, 5, 1, {{"values", PACKED_INT64}}},
    {"picture", picture, OBJECT, 5, 2, {{"width", INT}, {"height", INT}}},
    {"leak", leak, NIL, 1, 0, {}},
    {"destroy_twice", destroy_twice, NIL, 1, 0, {}},
    {"keep", keep, NIL, 1, 0, {}},
    {"overwrite", overwrite, STRING, 1, 0, {}},
    {"wide", wide, INT, 1, 0, {}},
    {"lookups", lookups, BOOL, 1, 0, {}},
};

// One function serves each method: the table row that was registered as `method_data` tells which
// body to run.
void typed_call(void* method_data, void* /*instance*/, const void* const* arguments, void* result) {
    static_cast<const Method*>(method_data)->body(arguments, result);
}

/// The dynamic form: each argument taken out of its Variant, the typed body run, and its result
/// put into the live nil the engine gave.
void dynamic_call(void* method_data, void* /*instance*/, const void* const* arguments,
                  std::int64_t count, void* result, CallError* error) {
    const auto* method = static_cast<const Method*>(method_data);
    // Checked before anything is constructed, so returning needs no clean-up and leaves the
    // engine's nil as the answer.
    if (count != method->count) {
        error->error = 1337;
        return;
    }
    // 16 bytes hold the widest parameter type in the table, a packed array. The storage is raw
    // until `from_variant` constructs a value in it.
    alignas(8) unsigned char values[2][16];
    const void* pointers[2] = {values[0], values[1]};
    for (std::uint32_t at = 0; at < method->count; ++at) {
        from_variant(method->parameters[at].type, values[at],
                     static_cast<const Variant*>(arguments[at]));
    }
    auto* answer = static_cast<Variant*>(result);
    // The typed body of `picture` fills a reference slot, while `make_picture` already yields a
    // Variant, so that one is built straight into the answer. The nil is destroyed first because
    // `make_picture` needs an empty place.
    if (method->body == picture) {
        api.variant_destroy(answer);
        make_picture(pointers, answer);
    } else if (method->result == NIL) {
        // There is no slot to write, and the nil in `result` stays as the answer.
        method->body(pointers, nullptr);
    } else {
        alignas(8) unsigned char value[16];
        // The bodies expect a live value in their slot, as in a typed call: `greet` destroys it
        // and `sum` adds to it.
        make_default(method->result, value);
        method->body(pointers, value);
        // For `overwrite` the nil is left undestroyed on purpose, so the next construction lands
        // on a live Variant and the host reports it.
        if (method->body != overwrite) {
            api.variant_destroy(answer);
        }
        to_variant(method->result, answer, value);
        // The Variant took a copy, so a String or Dictionary in `value` must still be destroyed;
        // INT and BOOL own nothing.
        if (method->result == STRING || method->result == DICTIONARY) {
            destroy(method->result, value);
        }
    }
    // The arguments were taken out as separate values, so those that own memory are destroyed
    // here. A new parameter type that owns memory has to be added to this condition.
    for (std::uint32_t at = 0; at < method->count; ++at) {
        if (method->parameters[at].type == STRING || method->parameters[at].type == PACKED_INT64) {
            destroy(method->parameters[at].type, values[at]);
        }
    }
}

// The class.

void* create(void* /*class_data*/, std::uint8_t post_initialize) {
    StringName node;
    api.string_name_new(&node, "Node");
    void* object = api.construct_object(&node);
    destroy(STRING_NAME, &node);
    auto* instance = new Instance{object};
    // Ties the instance to its object, so the engine can hand it back to the callbacks and at last
    // to `free_instance`.
    api.set_instance(object, &class_name, instance);
    // When the flag is set, the engine leaves this notification to the library. It is sent after
    // `set_instance`, so that the object already has its instance.
    if (post_initialize != 0) {
        const std::int64_t what = 0;
        const std::uint8_t reversed = 0;
        const void* arguments[2] = {&what, &reversed};
        api.ptrcall(notification, object, arguments, nullptr);
    }
    return object;
}

// Deletes only what `create` or `recreate` allocated; the object itself is the engine's to free.
void free_instance(void* /*class_data*/, void* instance) {
    delete static_cast<Instance*>(instance);
}

// Used after a reload, when the object has outlived the old library and needs a new instance. It
// returns the instance, while `create` returns the object and attaches the instance itself.
void* recreate(void* /*class_data*/, void* object) {
    return new Instance{object};
}

/// A method whose int argument lacks its metadata and whose result has no hint text.
void register_faulty_method(StringName* empty_name, String* empty_text) {
    StringName name;
    StringName argument;
    api.string_name_new(&name, "faulty");
    api.string_name_new(&argument, "count");
    // The null stands where the hint text belongs, while the other empty fields point to live
    // empty values. The host reports just this one.
    PropertyInfo result{STRING, empty_name, empty_name, 0, nullptr, 6};
    PropertyInfo parameter{INT, &argument, empty_name, 0, empty_text, 6};
    // `register_methods` gives 4 for an int; the 0 here is what the host reports for argument 0.
    std::int32_t metadata = 0;
    // The record borrows the row of `add` so that `method_data` points to a real row.
    const MethodInfo info{&name,
                          const_cast<Method*>(&METHODS[0]),
                          dynamic_call,
                          typed_call,
                          1,
                          1,
                          &result,
                          0,
                          1,
                          &parameter,
                          &metadata,
                          0,
                          nullptr};
    api.register_method(api.library, &class_name, &info);
    destroy(STRING_NAME, &name);
    destroy(STRING_NAME, &argument);
}

void register_methods() {
    // These two empties are shared by the records of all methods, so they are destroyed only after
    // the last registration.
    StringName empty_name;
    String empty_text;
    api.string_name_new(&empty_name, "");
    new_string(&empty_text, "");
    for (const Method& method : METHODS) {
        // Places 0 and 1 are for the arguments and place 2 for the result, so the first `count`
        // entries can be passed as the argument list.
        StringName names[3];
        PropertyInfo properties[3];
        std::int32_t metadata[3] = {0, 0, 0};
        // Only an object result names a class; the others get an empty name, which still has to be
        // constructed and destroyed.
        api.string_name_new(&names[2], method.result == OBJECT ? "Image" : "");
        properties[2] = {method.result, &empty_name, &names[2], 0, &empty_text, 6};
        for (std::uint32_t at = 0; at < method.count; ++at) {
            api.string_name_new(&names[at], method.parameters[at].name);
            properties[at] = {
                method.parameters[at].type, &names[at], &empty_name, 0, &empty_text, 6};
            metadata[at] = method.parameters[at].type == INT ? 4 : 0;
        }
        StringName name;
        api.string_name_new(&name, method.name);
        // Apart from `method_data`, the data pointers lead to locals. The names must stay alive
        // until `register_method` returns and are destroyed right after it.
        const MethodInfo info{
            &name,          const_cast<Method*>(&method),
            dynamic_call,   typed_call,
            method.flags,   method.result != NIL ? std::uint8_t{1} : std::uint8_t{0},
            &properties[2], method.result == INT ? 4 : 0,
            method.count,   properties,
            metadata,       0,
            nullptr};
        api.register_method(api.library, &class_name, &info);
        destroy(STRING_NAME, &name);
        for (std::uint32_t at = 0; at < method.count; ++at) {
            destroy(STRING_NAME, &names[at]);
        }
        destroy(STRING_NAME, &names[2]);
    }
    if (PROBE_FAULTY) {
        register_faulty_method(&empty_name, &empty_text);
    }
    destroy(STRING_NAME, &empty_name);
    destroy(STRING, &empty_text);
}

/// The level the engine should initialise next: Core to Scene up, then Scene to Core down.
std::int32_t next_level = 0;

// Expects `next_level`, then moves it on by `step`. Going up, 0, 1, 2 leave it at 1, 2, 3; going
// down, 2, 1, 0 leave it at 1, 0, -1. It follows the level that really came, so a single jump
// gives one error and not one for each later level.
void check_level(std::int32_t level, std::int32_t step) {
    if (level != next_level) {
        api.print_error("a level out of order", "check_level", "probe_library.cpp", 0, 0);
    }
    next_level = level + step;
}

void initialize(void* /*userdata*/, std::int32_t level) {
    check_level(level, 1);
    if (level == 2) {
        // `check_level` has just set this to 3, but the way down begins with level 2 again.
        next_level = 2; // the first to be de-initialised
    }
    if (level != 2) {
        return;
    }
    // Made first, since registering the class, its methods and each instance all use it.
    api.string_name_new(&class_name, "Probe");
    StringName names[4];
    api.string_name_new(&names[0], "Object");
    api.string_name_new(&names[1], "notification");
    api.string_name_new(&names[2], "Image");
    api.string_name_new(&names[3], "create_from_data");
    // Both lookups need the hash that fits the method; `lookups` shows that another hash for
    // `notification` gives null.
    notification = api.method_bind(&names[0], &names[1], 4023243586);
    create_from_data = api.method_bind(&names[2], &names[3], 299398494);
    for (StringName& each : names) {
        destroy(STRING_NAME, &each);
    }
    StringName node;
    api.string_name_new(&node, "Node");
    // The braces zero the whole record, so each callback not set below is null. The two flags set
    // are the ones the tests read as exposed and runtime.
    ClassInfo info{};
    info.flags[2] = 1;
    info.flags[3] = 1;
    info.create = create;
    info.free = free_instance;
    info.recreate = recreate;
    // The class comes before its methods, because each method is registered under the name of a
    // class.
    api.register_class(api.library, &class_name, &node, &info);
    destroy(STRING_NAME, &node);
    register_methods();
}

void deinitialize(void* /*userdata*/, std::int32_t level) {
    check_level(level, -1);
    if (level == 2) {
        // The faulty build leaves the class registered, for the host to report once the level is
        // gone.
        if (!PROBE_FAULTY) {
            api.unregister_class(api.library, &class_name);
        }
        // Destroyed last, as `unregister_class` still needs it, and in both builds, so that the
        // name itself is not one more value left alive.
        destroy(STRING_NAME, &class_name);
    }
}

void pin_in_memory() {
#ifdef _WIN32
    HMODULE self = nullptr;
    // With the first flag the second argument is an address inside the module and not a name,
    // hence the cast. The pin keeps the module loaded until the process ends, however often it is
    // freed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&pin_in_memory), &self);
#else
    Dl_info self{};
    // Finds the path of this library from the address of one of its own functions.
    dladdr(reinterpret_cast<void*>(&pin_in_memory), &self);
    // RTLD_NOLOAD opens only what is already loaded, and RTLD_NODELETE marks it so that a later
    // `dlclose` does not unmap it.
    dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

} // namespace

// The symbol the host looks up, so it has C linkage. It only collects the functions and hands over
// the callbacks; the class is registered later, when `initialize` is called with level 2.
extern "C" PROBE_EXPORT std::uint8_t extension_entry(GetProc get_proc, void* library, Init* init) {
    api.library = library;
    api.get_proc = get_proc;
    if (PROBE_FAULTY) {
        pin_in_memory();
    }
    // Each name must be spelled as the engine knows it and go with the right member of `Api`,
    // because `find` casts to whatever type that member has.
    find(api.print_error, "print_error");
    find(api.string_new, "string_new_with_utf8_chars_and_len2");
    find(api.string_to_utf8, "string_to_utf8_chars");
    find(api.string_name_new, "string_name_new_with_utf8_chars");
    find(api.variant_new_nil, "variant_new_nil");
    find(api.variant_destroy, "variant_destroy");
    find(api.variant_construct, "variant_construct");
    find(api.from_type, "get_variant_from_type_constructor");
    find(api.to_type, "get_variant_to_type_constructor");
    find(api.constructor, "variant_get_ptr_constructor");
    find(api.destructor, "variant_get_ptr_destructor");
    find(api.builtin, "variant_get_ptr_builtin_method");
    find(api.dictionary_index, "dictionary_operator_index");
    find(api.packed_bytes_index, "packed_byte_array_operator_index");
    find(api.packed_int64_index, "packed_int64_array_operator_index_const");
    find(api.construct_object, "classdb_construct_object2");
    find(api.set_instance, "object_set_instance");
    find(api.method_bind, "classdb_get_method_bind");
    find(api.ptrcall, "object_method_bind_ptrcall");
    find(api.bind_call, "object_method_bind_call");
    find(api.ref_set_object, "ref_set_object");
    find(api.register_class, "classdb_register_extension_class5");
    find(api.register_method, "classdb_register_extension_class_method");
    find(api.unregister_class, "classdb_unregister_extension_class");
    // The class is registered at level 2 and its parent is a Node, so the library asks for that
    // level.
    init->minimum_level = 2;
    init->userdata = nullptr;
    init->initialize = initialize;
    init->deinitialize = deinitialize;
    // A nonzero value tells the engine that the entry succeeded.
    return 1;
}

// NOLINTEND(modernize-avoid-c-arrays)
