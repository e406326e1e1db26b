// The interface functions that register classes and make, call and reference objects.

#include "host/records.hpp"
#include "host/shield.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace host::detail {
namespace {

// The use text is handed on to text_of along with the pointer; callers give the name of the
// interface function at work, or of the record being read.
std::string name_of(const void* string_name, const char* use) {
    return encode_utf8(engine().text_of(Type::StringName, string_name, use));
}

// Compares the pointer without reading through it, so a wrong value does no harm here. The caller
// decides whether to stop; the fault is already reported.
bool from_library(const void* library, const char* use) {
    if (library != engine().library_token) {
        engine().fault(std::string(use) + ": not the library pointer the entry point was given");
    }
    return library == engine().library_token;
}

// Registration.

void classdb_register_extension_class5(void* library, const void* class_name, const void* parent,
                                       const ClassRecord* info) {
    constexpr const char* USE = "classdb_register_extension_class5";
    shielded(USE, [&] {
        Engine& host = engine();
        Class registered{.name = name_of(class_name, USE), .parent = name_of(parent, USE)};
        // Nothing has been added yet at this point, so leaving here keeps both class lists as they
        // were.
        if (!from_library(library, USE) || !info) {
            return;
        }
        const std::string where = std::string(USE) + " of " + registered.name;
        if (!host.scene_ready()) {
            host.fault(where + ": the Scene level, which has Node, is not initialised");
        }
        // Unlike the checks around it, this one ends the registration: find_class looks up by
        // name, and a second entry of the same name would make that ambiguous.
        if (host.find_class(registered.name) >= 0) {
            host.fault(where + ": the class is registered already");
            return;
        }
        if (registered.parent != "Node") {
            host.fault(where + ": the host serves no parent class but Node, not " +
                       registered.parent);
        }
        // The flags arrive as whole bytes, so a value such as 2 can be seen and reported; further
        // down, anything but 0 is taken as true.
        for (const std::uint8_t flag :
             {info->is_virtual, info->is_abstract, info->is_exposed, info->is_runtime}) {
            if (flag > 1) {
                host.fault(where + ": a flag of " + std::to_string(flag));
            }
        }
        // Reports each pointer that is set by its byte offset in the record, counting eight bytes
        // per pointer: the third entry of an array that starts at offset 24 is reported as 40.
        const auto unserved = [&](const auto& pointers, std::size_t first) {
            for (std::size_t at = 0; at < pointers.size(); ++at) {
                if (pointers.at(at)) {
                    host.fault(where + ": the field at offset " + std::to_string(first + (8 * at)) +
                               " is set, and the host serves no such callback");
                }
            }
        };
        unserved(info->unserved, offsetof(ClassRecord, unserved));
        unserved(info->callbacks, offsetof(ClassRecord, callbacks));
        if (!info->create || !info->free) {
            host.fault(where + ": no create or no free");
        }
        registered.is_virtual = info->is_virtual != 0;
        registered.is_abstract = info->is_abstract != 0;
        registered.is_exposed = info->is_exposed != 0;
        registered.is_runtime = info->is_runtime != 0;
        // The two lists run in parallel: classes holds the description and class_calls the
        // callbacks, and one index serves for both. Push to both or to neither.
        host.classes.push_back(std::move(registered));
        host.class_calls.push_back({.create = info->create,
                                    .free = info->free,
                                    .recreate = info->recreate,
                                    .class_data = info->class_data});
    });
}

/// The metadata the engine expects with a value of the type.
std::int32_t metadata_of(Type type) {
    switch (type) {
    case Type::Int:
        return 4;
    case Type::Float:
        return 10;
    default:
        return 0;
    }
}

// The fault text in copied() spells this number out, so the two have to change together.
constexpr std::uint32_t USAGE_DEFAULT = 6;

Property copied(const PropertyRecord* record, std::int32_t metadata, const std::string& where) {
    Engine& host = engine();
    // All three pointers are read below, so a null one ends the copy with an empty property. Empty
    // text has to come as a pointer to an empty string.
    if (!record || !record->name || !record->class_name || !record->hint_text) {
        host.fault(where + ": a null pointer, where an empty value belongs");
        return {};
    }
    const char* use = "a PropertyInfo";
    Property property{
        .name = name_of(record->name, use),
        .type = static_cast<Type>(record->type),
        .class_name = name_of(record->class_name, use),
        .hint = record->hint,
        .hint_text = encode_utf8(host.text_of(Type::String, record->hint_text, use)),
        .usage = record->usage,
        .metadata = metadata,
    };
    // From here on the checks report but do not return, so the caller gets the property as it was
    // described, mismatches included.
    if (width(property.type) == 0) {
        host.fault(where + ": the host cannot pass a " + describe(property.type));
    }
    if (metadata != metadata_of(property.type)) {
        host.fault(where + ": metadata " + std::to_string(metadata) + " with a " +
                   describe(property.type));
    }
    if (property.hint != 0 || property.usage != USAGE_DEFAULT) {
        host.fault(where + ": hint " + std::to_string(property.hint) + " and usage " +
                   std::to_string(property.usage) + ", not 0 and 6");
    }
    // Faults when just one side holds. An Object of class "Image" passes, and so does an Int with
    // an empty class name; an Object without a class name and an Int of class "Image" do not.
    if ((property.type == Type::Object) != (property.class_name == "Image")) {
        host.fault(where + ": a " + describe(property.type) + " of class \"" + property.class_name +
                   "\"; the host passes only Image objects");
    }
    return property;
}

/// The arguments, their defaults and the call forms; false if the arguments cannot be read.
bool copy_arguments(const MethodRecord& record, Method& method, const std::string& where) {
    Engine& host = engine();
    // With a count of zero both arrays may be null, as the loop below never reads them.
    if (record.argument_count > 0 && (!record.arguments || !record.argument_metadata)) {
        host.fault(where + ": arguments without their records or their metadata");
        return false;
    }
    // An argument that fails its checks is still added, so positions in the list keep matching
    // those in the record.
    for (std::uint32_t at = 0; at < record.argument_count; ++at) {
        method.arguments.push_back(copied(&record.arguments[at], record.argument_metadata[at],
                                          where + ", argument " + std::to_string(at)));
    }
    method.default_count = record.default_count;
    if (method.default_count != 0 || record.defaults) {
        host.fault(where + ": default arguments, which the host does not serve");
    }
    if (!record.dynamic_call || !record.typed_call) {
        host.fault(where + ": a call form is missing");
    }
    return true;
}

void classdb_register_extension_class_method(void* library, const void* class_name,
                                             const MethodRecord* record) {
    constexpr const char* USE = "classdb_register_extension_class_method";
    shielded(USE, [&] {
        Engine& host = engine();
        const std::string owner = name_of(class_name, USE);
        // May be negative. It is kept signed and tested below, before it is cast and used as an
        // index.
        const std::ptrdiff_t index = host.find_class(owner);
        if (!from_library(library, USE) || !record || !record->name) {
            host.fault(std::string(USE) + ": no MethodInfo, or no name in it");
            return;
        }
        Method method{.name = name_of(record->name, USE), .flags = record->flags};
        const std::string where = std::string(USE) + " of " + owner + "." + method.name;
        if (index < 0) {
            host.fault(where + ": the class is not registered");
            return;
        }
        Class& registered = host.classes[static_cast<std::size_t>(index)];
        // Methods are told apart by name alone; the same name with other arguments is still
        // refused.
        if (std::ranges::find(registered.methods, method.name, &Method::name) !=
            registered.methods.end()) {
            host.fault(where + ": registered already");
            return;
        }
        // Compares the whole value, so the normal flag may be joined by the const flag and by
        // nothing else.
        if (method.flags != METHOD_NORMAL && method.flags != (METHOD_NORMAL | METHOD_CONST)) {
            host.fault(where + ": flags " + std::to_string(method.flags));
        }
        if (record->has_result > 1) {
            host.fault(where + ": has_result is " + std::to_string(record->has_result));
        }
        // The result is a list of none or one property, which tells a method without a result from
        // one whose result has an empty description.
        if (record->has_result != 0) {
            method.result.push_back(copied(record->result, record->result_metadata, where));
        }
        // The method is still a local here, so leaving now registers no part of it.
        if (!copy_arguments(*record, method, where)) {
            return;
        }
        // Goes with the push below: a method's position in the class is also the position of its
        // two call forms in class_calls.
        registered.methods.push_back(std::move(method));
        host.class_calls[static_cast<std::size_t>(index)].methods.push_back(
            {.method_data = record->method_data,
             .dynamic = reinterpret_cast<DynamicCall>(record->dynamic_call),
             .typed = reinterpret_cast<TypedCall>(record->typed_call)});
    });
}

void classdb_unregister_extension_class(void* library, const void* class_name) {
    constexpr const char* USE = "classdb_unregister_extension_class";
    shielded(USE, [&] {
        Engine& host = engine();
        const std::string name = name_of(class_name, USE);
        const std::ptrdiff_t index = host.find_class(name);
        if (!from_library(library, USE)) {
            return;
        }
        if (index < 0) {
            host.fault(std::string(USE) + ": " + name + " is not registered");
            return;
        }
        // Only objects with an instance attached count, and they are matched by the class name
        // that object_set_instance stored. Each one gives a fault of its own, and the class is
        // removed all the same.
        for (const auto& [pointer, object] : host.objects) {
            if (object->instance && object->instance_class == name) {
                host.fault(std::string(USE) + ": an object of " + name + " is still alive");
            }
        }
        // Both lists lose the same entry, which keeps them parallel. Later classes move down by
        // one, so an index from find_class must not be kept across this call.
        host.classes.erase(host.classes.begin() + index);
        host.class_calls.erase(host.class_calls.begin() + index);
    });
}

// Objects.

void* classdb_construct_object2(const void* class_name) {
    constexpr const char* USE = "classdb_construct_object2";
    // The return type is spelled out because the lambda returns both nullptr and an object's
    // address, which a deduced type would not allow.
    return shielded(USE, [&]() -> void* {
        Engine& host = engine();
        const std::string name = name_of(class_name, USE);
        // Names of registered classes are refused here too. An object of such a class begins as a
        // plain Node, and object_set_instance then ties the instance and the class name to it.
        if (name != "Node" || !host.scene_ready()) {
            host.fault(std::string(USE) +
                       ": the host constructs a Node, once the Scene level is "
                       "initialised, and nothing else; not " +
                       name);
            return nullptr;
        }
        return &host.make_object(name);
    });
}

void object_set_instance(void* object, const void* class_name, void* instance) {
    constexpr const char* USE = "object_set_instance";
    shielded(USE, [&] {
        Engine& host = engine();
        Object* target = host.live_object(object, USE);
        const std::string name = name_of(class_name, USE);
        if (!target) {
            return;
        }
        if (host.find_class(name) < 0) {
            host.fault(std::string(USE) + ": " + name + " is not a registered class");
        }
        // Setting the same instance a second time is accepted. With a different one the fault is
        // reported, and the new instance still replaces the old below.
        if (target->instance && target->instance != instance) {
            host.fault(std::string(USE) + ": the object has another instance already");
        }
        target->instance = instance;
        target->instance_class = name;
    });
}

void ref_set_object(void* slot, void* object) {
    constexpr const char* USE = "ref_set_object";
    shielded(USE, [&] {
        Engine& host = engine();
        if (!slot) {
            host.fault(std::string(USE) + ": a null reference slot");
            return;
        }
        // Null is a valid argument and empties the slot, so live_object is asked only about a real
        // pointer.
        Object* taken = object ? host.live_object(object, USE) : nullptr;
        if (taken && taken->class_name != "Image") {
            host.fault(std::string(USE) + ": a " + taken->class_name + " is not reference-counted");
            return;
        }
        // The slot is read before it is written, so it must already hold null or an object's
        // address when the call is made.
        auto* old = load<Object*>(slot);
        // The new reference is taken before the old one is dropped. If the slot already holds the
        // same object with a count of 1, the count goes to 2 and back to 1; the other way round it
        // would touch 0 in between.
        if (taken) {
            Engine::reference(*taken);
        }
        store(slot, taken);
        if (Object* released = old ? host.live_object(old, USE) : nullptr) {
            host.unreference(*released);
        }
    });
}

// Method binds of engine classes.

struct Bind {
    std::string_view class_name;
    std::string_view method;
    std::int64_t hash;
    std::vector<Type> arguments;
};

// The address of an entry is the handle given to callers, so the table must stay in place for as
// long as handles are in use. The argument lists set both the count and the types that
// object_method_bind_call accepts.
const std::array<Bind, 2> BINDS{
    Bind{"Object", "notification", 4023243586, {Type::Int, Type::Bool}},
    Bind{"Image",
         "create_from_data",
         299398494,
         {Type::Int, Type::Int, Type::Bool, Type::Int, Type::PackedByteArray}},
};
// Bound by position, so the notification entry has to stay first in the table.
const Bind& NOTIFICATION = BINDS[0];

void* classdb_get_method_bind(const void* class_name, const void* method, std::int64_t hash) {
    constexpr const char* USE = "classdb_get_method_bind";
    return shielded(USE, [&]() -> void* {
        Engine& host = engine();
        const std::string owner = name_of(class_name, USE);
        const std::string name = name_of(method, USE);
        const auto* bind = std::ranges::find_if(BINDS, [&](const Bind& each) {
            return each.class_name == owner && each.method == name;
        });
        if (bind == BINDS.end()) {
            host.fault(std::string(USE) + ": the host has no " + owner + "." + name);
            return nullptr;
        }
        // The name alone is not enough: a caller that expects another signature brings another
        // hash and gets null instead of a bind it would call wrongly.
        if (bind->hash != hash) {
            host.fault(std::string(USE) + ": " + owner + "." + name + " has no hash " +
                       std::to_string(hash));
            return nullptr;
        }
        if (owner == "Image" && !host.scene_ready()) {
            host.fault(std::string(USE) + ": Image is looked up before the Scene level");
            return nullptr;
        }
        // The cast only fits the return type. The entry itself is const, and writing through the
        // handle would be undefined.
        return const_cast<Bind*>(bind);
    });
}

// Compares addresses without reading through the pointer, so any value can be passed in. Null
// comes back after the fault, and callers must test for it.
const Bind* live_bind(const void* pointer, const char* use) {
    for (const Bind& bind : BINDS) {
        if (pointer == &bind) {
            return &bind;
        }
    }
    engine().fault(std::string(use) + ": not a method bind");
    return nullptr;
}

void notify(void* object, std::int64_t what) {
    if (Object* target = engine().live_object(object, "Object.notification")) {
        constexpr std::int64_t POST_INITIALIZE = 0;
        // Once set, the mark stays: a later notification with another number does not clear it.
        target->post_initialized = target->post_initialized || what == POST_INITIALIZE;
    }
}

/// Image formats and their bytes per pixel.
std::size_t pixel_bytes(std::int64_t format) {
    // A result of 0 means the format is not served, and create_image relies on that. Format number
    // 0 is itself served, with 1 byte per pixel.
    switch (format) {
    case 0:
        return 1; // L8
    case 5:       // RGBA8
    case 8:       // RF
        return 4;
    case 11:
        return 16; // RGBAF
    default:
        return 0;
    }
}

/// `Image.create_from_data`: data that does not fit gives an error and an empty image.
Object& create_image(std::int64_t width, std::int64_t height, bool mipmaps, std::int64_t format,
                     PackedByteArray bytes) {
    constexpr std::int64_t MAX_SIDE = 16777216;
    constexpr std::int64_t MAX_PIXELS = 268435456;
    Engine& host = engine();
    // Every refusal still yields an object, so the caller has something to return. The return type
    // is written as a reference because a deduced one would copy the object.
    const auto refuse = [&](const std::string& why) -> Object& {
        host.error(why, "Image.create_from_data", "the host", 0);
        return host.make_image({});
    };
    if (mipmaps) {
        return refuse("The host serves images without mipmaps only.");
    }
    const std::size_t pixel = pixel_bytes(format);
    if (pixel == 0) {
        return refuse("Image format " + std::to_string(format) + " is not served.");
    }
    // The sides are checked before they are multiplied. Each is then at most 2^24, so the product
    // stays within 2^48 and cannot overflow 64 bits; the casts to 32 bits below lose nothing
    // either.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
        width * height > MAX_PIXELS) {
        return refuse("Image size " + std::to_string(width) + "x" + std::to_string(height) +
                      " is out of range.");
    }
    // The size must match exactly, neither shorter nor longer: 4 x 2 pixels of RGBA8 need 4 * 2 *
    // 4 = 32 bytes.
    const auto expected = static_cast<std::size_t>(width * height) * pixel;
    if (bytes.size() != expected) {
        return refuse("Expected image data of " + std::to_string(width) + "x" +
                      std::to_string(height) + "x" + std::to_string(pixel) + " = " +
                      std::to_string(expected) + " bytes, got " + std::to_string(bytes.size()) +
                      " bytes.");
    }
    return host.make_image({.format = static_cast<std::int32_t>(format),
                            .width = static_cast<std::int32_t>(width),
                            .height = static_cast<std::int32_t>(height),
                            .bytes = std::move(bytes)});
}

void object_method_bind_ptrcall(const void* bind, void* object, const void* const* arguments,
                                void* /*result*/) {
    constexpr const char* USE = "object_method_bind_ptrcall";
    shielded(USE, [&] {
        const Bind* called = live_bind(bind, USE);
        // A null bind matches neither branch, and its fault has been reported by live_bind, so the
        // call ends quietly.
        if (called == &NOTIFICATION) {
            std::int64_t what = 0;
            // Arguments come as untyped pointers to raw values, with no types and no count to
            // check; the caller must supply both. Copying the bytes asks nothing of the pointer's
            // alignment.
            std::memcpy(&what, arguments[0], sizeof what);
            // Read as a byte and not as a bool, since a bool holding anything but 0 or 1 could not
            // be examined reliably.
            if (const auto reversed = *static_cast<const std::uint8_t*>(arguments[1]);
                reversed > 1) {
                engine().fault(std::string(USE) + ": a bool of " + std::to_string(reversed));
            }
            notify(object, what);
        } else if (called) {
            engine().fault(std::string(USE) + ": the host serves " + std::string(called->method) +
                           " through object_method_bind_call");
        }
    });
}

void object_method_bind_call(const void* bind, void* object, const void* const* arguments,
                             std::int64_t count, void* raw_result, CallErrorRecord* error) {
    constexpr const char* USE = "object_method_bind_call";
    shielded(USE, [&] {
        Engine& host = engine();
        // Starts without an error, and the first failure fills it. The later steps look at
        // outcome.error to decide whether to go on.
        CallErrorRecord outcome;
        const Bind* called = live_bind(bind, USE);
        std::vector<Value> values;
        if (!called) {
            outcome.error = 1;
        } else if (std::cmp_not_equal(count, called->arguments.size())) {
            constexpr std::int32_t TOO_MANY = 3;
            constexpr std::int32_t TOO_FEW = 4;
            // The cmp_ functions compare signed with unsigned by value. A count of -1 is therefore
            // too few, where a plain comparison would turn it into a huge number and call it too
            // many.
            outcome = {.error =
                           std::cmp_greater(count, called->arguments.size()) ? TOO_MANY : TOO_FEW,
                       .expected = static_cast<std::int32_t>(called->arguments.size())};
        }
        // A wrong count skips the loop altogether, so no argument past the end is read; the first
        // bad argument ends it. With no error left, values holds one entry for each argument.
        for (std::size_t at = 0; outcome.error == 0 && at < called->arguments.size(); ++at) {
            const Variant* argument = host.live_variant(arguments[at], USE);
            const Type wanted = called->arguments[at];
            // Types must match exactly and nothing is converted: an Int where the bind lists a
            // Bool is refused, with the argument's position and the wanted type in the outcome.
            if (!argument || argument->type != static_cast<std::int32_t>(wanted)) {
                constexpr std::int32_t INVALID_ARGUMENT = 2;
                outcome = {.error = INVALID_ARGUMENT,
                           .argument = static_cast<std::int32_t>(at),
                           .expected = static_cast<std::int32_t>(wanted)};
            } else {
                values.push_back(host.read(wanted, argument->data(), USE));
            }
        }
        // Each of the three branches makes a variant in raw_result, so the caller finds a valid
        // value there after a failed call as well, namely Nil.
        if (outcome.error != 0) {
            host.make_variant(raw_result, Type::Nil, USE);
        } else if (called == &NOTIFICATION) {
            notify(object, values[0].as<std::int64_t>());
            host.make_variant(raw_result, Type::Nil, USE);
        } else {
            // With two binds in the table, what remains here is Image.create_from_data, and the
            // indices follow its argument list. A further bind needs a branch of its own before
            // this one.
            const Object& image = create_image(
                values[0].as<std::int64_t>(), values[1].as<std::int64_t>(), values[2].as<bool>(),
                values[3].as<std::int64_t>(), values[4].as<PackedByteArray>());
            store(host.make_variant(raw_result, Type::Object, "Image.create_from_data").data(),
                  &image);
        }
        // Written last, when the result is already made, so a null error pointer costs the caller
        // the outcome but not the result.
        if (error) {
            *error = outcome;
        } else {
            host.fault(std::string(USE) + ": a null call error");
        }
    });
}

// The array takes its element type and length from the list, so an interface function written
// above can be found by name only once it has a line here.
const std::array FUNCTIONS{
    named("classdb_register_extension_class5", &classdb_register_extension_class5),
    named("classdb_register_extension_class_method", &classdb_register_extension_class_method),
    named("classdb_unregister_extension_class", &classdb_unregister_extension_class),
    named("classdb_construct_object2", &classdb_construct_object2),
    named("object_set_instance", &object_set_instance),
    named("ref_set_object", &ref_set_object),
    named("classdb_get_method_bind", &classdb_get_method_bind),
    named("object_method_bind_ptrcall", &object_method_bind_ptrcall),
    named("object_method_bind_call", &object_method_bind_call),
};

} // namespace

// The span refers to the table above and copies nothing; it stays valid because the table lives as
// long as the program.
std::span<const NamedFunction> class_functions() {
    return FUNCTIONS;
}

} // namespace host::detail
