#include "host/host.hpp"

#include "host/engine.hpp"
#include "host/interface.hpp"
#include "host/records.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>

namespace host {
namespace {

using detail::CallErrorRecord;
using detail::Engine;
using detail::Variant;

Engine* current = nullptr;

constexpr std::int32_t SCENE = 2;
constexpr std::int32_t LEVELS = 3;

using EntryPoint = std::uint8_t (*)(detail::InterfaceFunction (*get_proc)(const char*),
                                    void* library, detail::InitRecord* init);

/// Memory for one value, between guard bytes that a write past its width would change.
class Slot {
public:
    explicit Slot(std::size_t width) : bytes_(GUARD + width + GUARD, GUARD_BYTE), width_(width) {
        std::fill_n(bytes_.begin() + GUARD, width, std::byte{0});
    }

    void* data() { return width_ == 0 ? nullptr : bytes_.data() + GUARD; }

    bool intact() const {
        const auto guard = [](std::byte each) { return each == GUARD_BYTE; };
        return std::all_of(bytes_.begin(), bytes_.begin() + GUARD, guard) &&
               std::all_of(bytes_.end() - GUARD, bytes_.end(), guard);
    }

private:
    static constexpr std::size_t GUARD = 16;
    static constexpr std::byte GUARD_BYTE{0xA5};

    std::vector<std::byte> bytes_;
    std::size_t width_;
};

std::string class_and_method(const Class& owner, const Method& method) {
    return owner.name + "." + method.name;
}

} // namespace

namespace detail {

Engine& engine() {
    if (!current) {
        std::cerr << "host: an interface function was called while no library is loaded\n";
        std::abort();
    }
    return *current;
}

} // namespace detail

struct Host::State {
    Engine engine;
    std::filesystem::path path;
    void* library = nullptr;
    detail::InitRecord init;
    std::map<ObjectId, detail::Object*> objects;
    std::uint64_t next_object = 1;

    void open();
    /// De-initialises the levels and closes the library; whether it is gone from the process.
    bool close();
    detail::Object& object(ObjectId id);
    std::size_t class_index(const std::string& name);
};

void Host::State::open() {
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        throw std::runtime_error("cannot load " + path.string() + ": " + dlerror());
    }
    auto* entry = reinterpret_cast<EntryPoint>(dlsym(library, "extension_entry"));
    if (!entry) {
        dlclose(library);
        library = nullptr;
        throw std::runtime_error(path.string() + " has no extension_entry");
    }
    init = {};
    engine.library_token = this;
    const std::uint8_t entered = entry(&detail::get_proc, this, &init);
    if (entered != 1 || !init.initialize || !init.deinitialize) {
        dlclose(library);
        library = nullptr;
        throw std::runtime_error(path.string() + ": the entry point failed or left no callbacks");
    }
    if (init.minimum_level < 0 || init.minimum_level > LEVELS) {
        engine.fault("the entry point gave the lowest level " + std::to_string(init.minimum_level));
    }
    // The engine calls both callbacks for every level, whatever the lowest level says.
    for (std::int32_t level = 0; level < LEVELS; ++level) {
        engine.levels = level + 1;
        init.initialize(init.userdata, level);
    }
}

bool Host::State::close() {
    for (std::int32_t level = LEVELS - 1; level >= 0; --level) {
        init.deinitialize(init.userdata, level);
        engine.levels = level;
        if (level == SCENE) {
            for (const Class& left : engine.classes) {
                engine.fault("the class " + left.name +
                             " is still registered after the Scene level was de-initialised");
            }
            engine.classes.clear();
            engine.class_calls.clear();
            engine.report_leaks("after the Scene level was de-initialised");
        }
    }
    if (dlclose(library) != 0) {
        engine.fault(std::string("dlclose failed: ") + dlerror());
    }
    library = nullptr;
    // A library that stays mapped keeps its statics, and a reload would run on the old ones.
    void* left = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (left) {
        dlclose(left);
        engine.fault("the library stays loaded after dlclose");
    }
    return left == nullptr;
}

detail::Object& Host::State::object(ObjectId id) {
    const auto found = objects.find(id);
    if (found == objects.end()) {
        throw std::invalid_argument("no object " + std::to_string(static_cast<std::uint64_t>(id)));
    }
    return *found->second;
}

std::size_t Host::State::class_index(const std::string& name) {
    const std::ptrdiff_t index = engine.find_class(name);
    if (index < 0) {
        throw std::out_of_range("no class " + name + " is registered");
    }
    return static_cast<std::size_t>(index);
}

const Method& Class::method(std::string_view wanted) const {
    const auto found = std::ranges::find(methods, wanted, &Method::name);
    if (found == methods.end()) {
        throw std::out_of_range(name + " has no method " + std::string(wanted));
    }
    return *found;
}

Host::Host(const std::filesystem::path& library) : state_(std::make_unique<State>()) {
    if (current) {
        throw std::logic_error("one host at a time: another one is loaded");
    }
    state_->path = library;
    current = &state_->engine;
    try {
        state_->open();
    } catch (...) {
        current = nullptr;
        throw;
    }
}

Host::~Host() {
    if (!state_->library) {
        return;
    }
    try {
        unload();
    } catch (const std::exception& failure) {
        std::cerr << "host: unloading failed: " << failure.what() << '\n';
        current = nullptr;
    }
}

const std::vector<Class>& Host::classes() const {
    return state_->engine.classes;
}

const Class& Host::find_class(std::string_view name) const {
    const auto found = std::ranges::find(state_->engine.classes, name, &Class::name);
    if (found == state_->engine.classes.end()) {
        throw std::out_of_range("no class " + std::string(name) + " is registered");
    }
    return *found;
}

ObjectId Host::create(std::string_view class_name) {
    Engine& engine = state_->engine;
    const std::size_t index = state_->class_index(std::string(class_name));
    const detail::ClassCalls& calls = engine.class_calls[index];
    void* made = calls.create(calls.class_data, 1);
    detail::Object* object = engine.live_object(made, "create");
    if (!object) {
        throw std::runtime_error(std::string(class_name) + ": create gave no object");
    }
    if (object->class_name != "Node" || object->instance_class != class_name || !object->instance ||
        !object->post_initialized) {
        engine.fault("create of " + std::string(class_name) +
                     " gave an object that is no post-initialised Node with an instance of it");
    }
    object->held_by_host = true;
    const auto id = static_cast<ObjectId>(state_->next_object++);
    state_->objects.emplace(id, object);
    return id;
}

void Host::free(ObjectId id) {
    Engine& engine = state_->engine;
    detail::Object& object = state_->object(id);
    if (object.instance) {
        const detail::ClassCalls& calls =
            engine.class_calls[state_->class_index(object.instance_class)];
        calls.free(calls.class_data, object.instance);
    }
    engine.objects.erase(&object);
    state_->objects.erase(id);
}

namespace {

/// Records a fault if the library put another value in a live slot without destroying the one
/// there, and destroys that one, so that it is reported once.
void check_replaced(Engine& engine, Type type, const std::byte* before, const void* after,
                    const std::string& what) {
    if (type == Type::Object || detail::width(type) < 8) {
        return;
    }
    const detail::Handle* handle = nullptr;
    std::memcpy(static_cast<void*>(&handle), before, sizeof handle);
    if (std::memcmp(before, after, 8) != 0 && engine.handles.contains(handle)) {
        engine.fault(what + " was overwritten without destroying the empty " +
                     detail::describe(type) + " it held");
        std::array<std::byte, 16> copy;
        std::memcpy(copy.data(), before, detail::width(type));
        engine.destroy(type, copy.data(), what.c_str());
    }
}

bool is_opaque_result(Type type) {
    return type == Type::String || type == Type::Array || type == Type::Dictionary ||
           detail::is_packed(type);
}

} // namespace

CallResult Host::call(ObjectId id, std::string_view method_name, std::span<const Value> arguments,
                      Form form) {
    Engine& engine = state_->engine;
    detail::Object& object = state_->object(id);
    const std::size_t index = state_->class_index(object.instance_class);
    const Class& owner = engine.classes[index];
    const Method& method = owner.method(method_name);
    const auto& calls =
        engine.class_calls[index].methods[static_cast<std::size_t>(&method - owner.methods.data())];
    const std::string name = class_and_method(owner, method);
    const Type result_type = method.has_result() ? method.result[0].type : Type::Nil;

    // The arguments, each in guarded memory of its own.
    const bool typed = form == Form::Typed;
    if (typed && arguments.size() != method.arguments.size()) {
        throw std::invalid_argument(name + " takes " + std::to_string(method.arguments.size()) +
                                    " arguments, not " + std::to_string(arguments.size()));
    }
    std::vector<Slot> slots;
    std::vector<const void*> pointers;
    slots.reserve(arguments.size());
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const Type type = typed ? method.arguments[at].type : arguments[at].type();
        if (typed && arguments[at].type() != type) {
            throw std::invalid_argument(name + ": argument " + std::to_string(at) + " is a " +
                                        std::string(type_name(arguments[at].type())) + ", not a " +
                                        std::string(type_name(type)));
        }
        Slot& slot = slots.emplace_back(typed ? detail::width(type) : sizeof(Variant));
        if (typed) {
            engine.make_from(type, arguments[at], slot.data(), "a typed argument of the host");
        } else {
            engine.make_variant_from(slot.data(), arguments[at], "a dynamic argument of the host");
        }
        pointers.push_back(slot.data());
    }

    CallResult outcome;
    Slot result(typed ? detail::width(result_type) : sizeof(Variant));
    Slot error(sizeof(CallErrorRecord));
    std::array<std::byte, 16> before{};
    const std::string slot_name = "the result slot of " + name;
    if (typed && method.has_result()) {
        engine.make_default(result_type, result.data(), "the empty typed result of the host");
    } else if (!typed) {
        engine.make_variant(result.data(), Type::Nil, "the live nil result of the host");
    }
    if (result.data()) {
        std::memcpy(before.data(), result.data(),
                    std::min<std::size_t>(16, typed ? detail::width(result_type) : 8));
    }

    try {
        if (typed) {
            calls.typed(calls.method_data, object.instance, pointers.data(), result.data());
        } else {
            calls.dynamic(calls.method_data, object.instance, pointers.data(),
                          static_cast<std::int64_t>(pointers.size()), result.data(),
                          static_cast<CallErrorRecord*>(error.data()));
        }
    } catch (...) {
        engine.fault("an exception reached the engine from " + name);
    }

    if (!result.intact() || !error.intact()) {
        engine.fault("a write outside " + slot_name);
    }
    if (typed && method.has_result()) {
        if (is_opaque_result(result_type)) {
            check_replaced(engine, result_type, before.data(), result.data(), slot_name);
        }
        outcome.value = engine.read(result_type, result.data(), slot_name.c_str());
        engine.destroy(result_type, result.data(), slot_name.c_str());
    } else if (!typed) {
        std::uint32_t serial = 0;
        std::memcpy(&serial, before.data() + 4, sizeof serial);
        if (static_cast<const Variant*>(result.data())->serial != serial &&
            engine.variants.erase(serial) != 0) {
            engine.fault(slot_name + " was overwritten without destroying the live nil it held");
        }
        const CallErrorRecord record = *static_cast<const CallErrorRecord*>(error.data());
        outcome.error = record.error;
        outcome.argument = record.argument;
        outcome.expected = record.expected;
        if (const Variant* answer = engine.live_variant(result.data(), slot_name.c_str())) {
            if (outcome.ok() && answer->type != static_cast<std::int32_t>(result_type)) {
                engine.fault(name + " gave a " + detail::describe(static_cast<Type>(answer->type)) +
                             " where it is registered to give a " + detail::describe(result_type));
            }
            outcome.value = engine.read_variant(answer, slot_name.c_str());
            engine.destroy_variant(result.data(), slot_name.c_str());
        }
    }

    // Borrowed arguments come back as they were given.
    for (std::size_t at = 0; at < slots.size(); ++at) {
        const std::string use = "argument " + std::to_string(at) + " of " + name;
        if (!slots[at].intact()) {
            engine.fault("a write outside " + use);
        }
        const Value after =
            typed ? engine.read(method.arguments[at].type, slots[at].data(), use.c_str())
                  : engine.read_variant(slots[at].data(), use.c_str());
        if (after != arguments[at]) {
            engine.fault(use + " was changed by the call");
        }
        if (typed) {
            engine.destroy(method.arguments[at].type, slots[at].data(), use.c_str());
        } else {
            engine.destroy_variant(slots[at].data(), use.c_str());
        }
    }
    return outcome;
}

const std::vector<ErrorMessage>& Host::errors() const {
    return state_->engine.errors;
}

void Host::clear_errors() {
    state_->engine.errors.clear();
}

const std::vector<std::string>& Host::faults() const {
    return state_->engine.faults;
}

void* Host::lookup(std::string_view name) const {
    return reinterpret_cast<void*>(detail::get_proc(std::string(name).c_str()));
}

void Host::make_variant(const Value& value, void* raw) {
    state_->engine.make_variant_from(raw, value, "Host::make_variant");
}

Value Host::read_variant(const void* variant) {
    return state_->engine.read_variant(variant, "a probe of the host");
}

void Host::destroy_variant(void* variant) {
    state_->engine.destroy_variant(variant, "a probe of the host");
}

void Host::make_value(Type type, const Value& value, void* raw) {
    state_->engine.make_from(type, value, raw, "Host::make_value");
}

Value Host::read_value(Type type, const void* value) {
    return state_->engine.read(type, value, "a probe of the host");
}

void Host::destroy_value(Type type, void* value) {
    state_->engine.destroy(type, value, "a probe of the host");
}

void Host::reload() {
    Engine& engine = state_->engine;
    std::map<ObjectId, std::string> classes;
    for (const auto& [id, object] : state_->objects) {
        if (object->instance) {
            const detail::ClassCalls& calls =
                engine.class_calls[state_->class_index(object->instance_class)];
            calls.free(calls.class_data, object->instance);
        }
        classes.emplace(id, object->instance_class);
        object->instance = nullptr;
    }
    state_->close();
    state_->open();
    for (const auto& [id, name] : classes) {
        detail::Object& object = *state_->objects.at(id);
        const std::size_t index = state_->class_index(name);
        const detail::ClassCalls& calls = engine.class_calls[index];
        if (!calls.recreate) {
            throw std::runtime_error(name + " has no recreate, so it cannot be reloaded");
        }
        void* instance = calls.recreate(calls.class_data, &object);
        if (!instance) {
            engine.fault("recreate of " + name + " gave no instance");
        }
        object.instance = instance;
        object.instance_class = name;
    }
}

UnloadReport Host::unload() {
    if (!state_->library) {
        throw std::logic_error("the library is unloaded already");
    }
    while (!state_->objects.empty()) {
        free(state_->objects.begin()->first);
    }
    UnloadReport report;
    report.unloaded = state_->close();
    report.faults = state_->engine.faults;
    current = nullptr;
    return report;
}

} // namespace host
