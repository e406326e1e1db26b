#pragma once

// A stand-in for the engine: loads an extension library, serves it the engine's C interface, and
// calls the methods of the classes it registers. It is as strict as the engine or stricter, and
// reports what the engine would let pass silently: leaked or twice-destroyed values, values alive
// after the Scene level ends, writes outside a result slot, unknown functions and wrong hashes.
//
// One host may be loaded at a time: the interface functions the library calls carry no context.

#include "host/value.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// A parameter or a result, as registered.
struct Property {
    std::string name;
    Type type = Type::Nil;
    /// The class of an Object, such as "Image"; empty otherwise.
    std::string class_name;
    std::uint32_t hint = 0;
    std::string hint_text;
    std::uint32_t usage = 0;
    std::int32_t metadata = 0;
};

inline constexpr std::uint32_t METHOD_NORMAL = 1;
inline constexpr std::uint32_t METHOD_CONST = 4;

struct Method {
    std::string name;
    std::uint32_t flags = 0;
    std::vector<Property> arguments;
    /// Empty when the method gives nothing.
    std::vector<Property> result;
    std::uint32_t default_count = 0;

    bool is_const() const { return (flags & METHOD_CONST) != 0; }
    bool has_result() const { return !result.empty(); }
};

struct Class {
    std::string name;
    std::string parent;
    bool is_virtual = false;
    bool is_abstract = false;
    bool is_exposed = false;
    bool is_runtime = false;
    /// In registration order.
    std::vector<Method> methods;

    /// Throws `std::out_of_range` for a name the class does not have.
    const Method& method(std::string_view wanted) const;
};

/// The two ways the engine calls a method: with values of the declared types and a result slot,
/// or with Variants and a call error.
enum class Form : std::uint8_t { Typed, Dynamic };

/// What a method call gave. The typed form always succeeds as far as the engine knows, and its
/// value is whatever the result slot holds afterwards (the empty value if the method left it).
struct CallResult {
    Value value;
    /// The engine's call error: 0 for success.
    std::int32_t error = 0;
    std::int32_t argument = 0;
    std::int32_t expected = 0;

    bool ok() const { return error == 0; }
};

/// One message given to the engine's error output.
struct ErrorMessage {
    std::string message;
    std::string function;
    std::string file;
    std::int32_t line = 0;
};

/// An object of an extension class, as the host knows it.
enum class ObjectId : std::uint64_t {};

/// What unloading found.
struct UnloadReport {
    /// Every breach of the interface the host saw, from loading to unloading.
    std::vector<std::string> faults;
    /// Whether the library was really gone from the process after it was closed.
    bool unloaded = false;
};

class Host {
public:
    /// Loads the library, calls its entry point and initialises the levels Core to Scene.
    /// Throws `std::runtime_error` when the library cannot be loaded or its entry point fails.
    explicit Host(const std::filesystem::path& library);
    /// Unloads the library if that has not been done; faults found then go to the standard error.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    Host(Host&&) = delete;
    Host& operator=(Host&&) = delete;

    /// The classes the library registered, in registration order.
    const std::vector<Class>& classes() const;
    /// Throws `std::out_of_range` for a class that is not registered.
    const Class& find_class(std::string_view name) const;

    /// Creates an object the way scripts do: through the class's `create`, post-initialised.
    ObjectId create(std::string_view class_name);
    /// Frees the object through its class's `free`, then its engine object.
    void free(ObjectId object_id);

    /// Calls a method. In the typed form each argument must have its parameter's declared type
    /// (otherwise `std::invalid_argument`); the dynamic form passes them as they are, any number.
    CallResult call(ObjectId object, std::string_view method, std::span<const Value> arguments,
                    Form form);

    /// What the library gave the engine's error output, in order.
    const std::vector<ErrorMessage>& errors() const;
    void clear_errors();
    /// The breaches of the interface seen so far, in order.
    const std::vector<std::string>& faults() const;

    /// The interface function of that name, as `get_proc` gives it to the library.
    void* lookup(std::string_view name) const;

    // For probing the interface functions directly: engine values in memory the caller provides.

    /// Makes a Variant holding the value in 24 bytes of raw memory.
    void make_variant(const Value& value, void* raw);
    /// Reads a live Variant; nil after a fault.
    Value read_variant(const void* variant);
    void destroy_variant(void* variant);
    /// Makes a value of the type, exactly as wide as the type, in raw memory.
    void make_value(Type type, const Value& value, void* raw);
    Value read_value(Type type, const void* value);
    void destroy_value(Type type, void* value);

    /// A reload as the editor does it: the instances are freed, the levels de-initialised, the
    /// library closed and opened again, the levels initialised, and every object that lived gets
    /// a new instance from its class's `recreate`. Throws `std::runtime_error` if that fails.
    void reload();

    /// Frees the objects still alive, de-initialises the levels Scene to Core, closes the
    /// library and checks that it is gone.
    UnloadReport unload();

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace host
