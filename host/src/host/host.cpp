/*
 * Drives one extension library from load to unload and calls the methods it registers, recording
 * breaches as faults. The constructor points `current` at its engine and then opens the library,
 * since the C functions the library calls find their engine through that pointer. Opening runs the
 * entry point and initialises the levels upwards; closing walks them down, reports what is left
 * and drops the library. In between, ids lead to engine objects, class names to an index shared by
 * `classes` and `class_calls`, and a `Call` takes one method call from filled slots to destroyed
 * values.
 */
#include "host/host.hpp"

#include "host/engine.hpp"
#include "host/interface.hpp"
#include "host/library.hpp"
#include "host/records.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>

namespace host {
namespace {

using detail::CallErrorRecord;
using detail::Engine;
using detail::Variant;

// Not owned: it points into the `State` of the loaded host. The constructor sets it and refuses a
// second host while it is set; a failed first open, `unload` and the destructor clear it.
Engine* current = nullptr;

constexpr std::int32_t SCENE = 2;
constexpr std::int32_t LEVELS = 3;

using EntryPoint = std::uint8_t (*)(detail::InterfaceFunction (*get_proc)(const char*),
                                    void* library, detail::InitRecord* init);

/// What a call must leave of a borrowed argument: the same value, where a NaN is the same as
/// itself. Written forms keep every float's digits, so they tell any other change.
bool unchanged(const Value& before, const Value& after) {
    return before == after ||
           (before.type() == after.type() && before.to_json() == after.to_json());
}

/// Memory for one value, between guard bytes that a write past its width would change.
class Slot {
public:
    // The payload starts zeroed, so a call error the library never writes reads as 0, success. A
    // width of 8 gives 16 + 8 + 16 = 40 bytes, with the payload at offset 16.
    explicit Slot(std::size_t width) : bytes_(GUARD + width + GUARD, GUARD_BYTE), width_(width) {
        std::fill_n(bytes_.begin() + GUARD, width, std::byte{0});
    }

    // Null for a width of zero, which `held` tests before it copies. Otherwise it points into the
    // vector's heap storage, so it stays valid when the Slot itself is moved.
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

} // namespace

namespace detail {

Engine& engine() {
    // Without an engine there is nowhere to record a fault, and the returned reference cannot
    // stand for "none", so the process ends here.
    if (!current) {
        std::cerr << "host: an interface function was called while no library is loaded\n";
        std::abort();
    }
    return *current;
}

} // namespace detail

// Members are destroyed in reverse order, so a library still loaded when the State goes is closed
// while the engine exists. `objects` holds plain pointers to objects the engine keeps, so an entry
// must go when its engine object does.
struct Host::State {
    Engine engine;
    std::filesystem::path path;
    std::optional<detail::LoadedLibrary> library;
    detail::InitRecord init;
    std::map<ObjectId, detail::Object*> objects;
    // Starts at 1 and is not reset by a reload, so an id is not reused within one host and 0 is
    // not given out.
    std::uint64_t next_object = 1;

    void open();
    /// De-initialises the levels and closes the library; whether it is gone from the process.
    bool close();
    detail::Object& object(ObjectId id);
    std::size_t class_index(const std::string& name) const;
};

// Runs for the first load and again for a reload. A missing or failing entry point leaves
// `library` empty, which the destructor takes as nothing to unload.
void Host::State::open() {
    library.emplace(path);
    auto* entry = reinterpret_cast<EntryPoint>(library->symbol("extension_entry"));
    if (!entry) {
        library.reset();
        throw std::runtime_error(path.string() + " has no extension_entry");
    }
    // On a reload the record still holds the callbacks of the closed library, whose addresses may
    // no longer be valid.
    init = {};
    // The token is the same pointer the entry point gets as its `library` argument, and it is set
    // before the entry point runs.
    engine.library_token = this;
    const std::uint8_t entered = entry(&detail::get_proc, this, &init);
    if (entered != 1 || !init.initialize || !init.deinitialize) {
        library.reset();
        throw std::runtime_error(path.string() + ": the entry point failed or left no callbacks");
    }
    // The accepted range is 0 to 3, although the levels themselves run from 0 to 2. A value
    // outside it is a fault, and loading goes on.
    if (init.minimum_level < 0 || init.minimum_level > LEVELS) {
        engine.fault("the entry point gave the lowest level " + std::to_string(init.minimum_level));
    }
    // The engine calls both callbacks for every level, whatever the lowest level says.
    for (std::int32_t level = 0; level < LEVELS; ++level) {
        // `levels` counts the open levels: 1, 2, 3 as levels 0, 1, 2 start. It rises before the
        // callback, so the level already counts as open while the library initialises it.
        engine.levels = level + 1;
        init.initialize(init.userdata, level);
    }
}

// Undoes `open` in reverse. The callback runs before `levels` drops, so a level still counts as
// open while the library cleans it up.
bool Host::State::close() {
    for (std::int32_t level = LEVELS - 1; level >= 0; --level) {
        init.deinitialize(init.userdata, level);
        engine.levels = level;
        if (level == SCENE) {
            // Each class left over is a fault of its own. Both lists are then cleared together, so
            // their indexes keep matching and a reload starts from empty lists.
            for (const Class& left : engine.classes) {
                engine.fault("the class " + left.name +
                             " is still registered after the Scene level was de-initialised");
            }
            engine.classes.clear();
            engine.class_calls.clear();
            engine.report_leaks("after the Scene level was de-initialised");
        }
    }
    engine.report_leaks("after the Core level was de-initialised");
    // Has to follow the last `deinitialize`, which is code inside the library.
    if (const std::string failure = library->close(); !failure.empty()) {
        engine.fault("closing the library failed: " + failure);
    }
    // The handle is null by now, even after a failed close, so this drops the wrapper without
    // closing a second time.
    library.reset();
    // A library that stays mapped keeps its statics, and a reload would run on the old ones.
    if (detail::LoadedLibrary::is_loaded(path)) {
        engine.fault("the library stays loaded after it was closed");
        return false;
    }
    return true;
}

detail::Object& Host::State::object(ObjectId id) {
    const auto found = objects.find(id);
    if (found == objects.end()) {
        throw std::invalid_argument("no object " + std::to_string(static_cast<std::uint64_t>(id)));
    }
    return *found->second;
}

// Turns the engine's signed answer, negative for an unknown name, into an exception. The index
// serves both `engine.classes` and `engine.class_calls`, which must stay in step, and it holds
// only until the library is closed, when both are cleared.
std::size_t Host::State::class_index(const std::string& name) const {
    const std::ptrdiff_t index = engine.find_class(name);
    if (index < 0) {
        throw std::out_of_range("no class " + name + " is registered");
    }
    return static_cast<std::size_t>(index);
}

// The reference points into `methods` itself, which `Host::call` relies on to work out the
// method's position.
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
    // Must come before `open`: the entry point is handed `get_proc`, and a failed lookup there
    // records its fault through `engine()`, which aborts without a current engine.
    current = &state_->engine;
    try {
        state_->open();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so without this the pointer
        // would dangle and block every later host.
        current = nullptr;
        throw;
    }
}

Host::~Host() {
    // Empty after an explicit `unload`, or when a reload could not load the library or its entry
    // point failed; nothing is left to unload then.
    if (state_->library) {
        // An exception leaving a destructor would end the process, so it is printed instead.
        try {
            unload();
        } catch (const std::exception& failure) {
            std::cerr << "host: unloading failed: " << failure.what() << '\n';
        }
    }
    // After an explicit `unload` another host may have been loaded, and its pointer must survive
    // this destructor. After a reload that left no library, the pointer is still this engine's and
    // is cleared here.
    if (current == &state_->engine) {
        current = nullptr;
    }
}

// A reference to the live list: `reload` and `unload` clear it, so references to its classes and
// methods must not be kept across them.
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

// The class's `create` makes the object, and `live_object` turns the pointer it gives into the
// engine's record. No record is an exception. A record that is set up wrongly is only a fault: it
// still gets an id, so the caller can use and free it.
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

// The record names the class and the instance, so the library's `free` runs first, then the
// engine's record goes and the id last. `object` must not be used after the engine's erase. The id
// is taken by value, so `unload` can pass the key of the very entry that is erased here.
void Host::free(ObjectId object_id) {
    Engine& engine = state_->engine;
    const detail::Object& object = state_->object(object_id);
    // The instance is null after a reload that stopped before recreating it, or whose `recreate`
    // gave none. The class then has nothing to free and need not be registered.
    if (object.instance) {
        const detail::ClassCalls& calls =
            engine.class_calls[state_->class_index(object.instance_class)];
        calls.free(calls.class_data, object.instance);
    }
    engine.objects.erase(&object);
    state_->objects.erase(object_id);
}

namespace {

/// One call of a method: its arguments and its result, each in guarded memory, made before the
/// call and checked, read and destroyed after it.
class Call {
public:
    // The initialisers build on each other in the order the members are declared: `slot_name_`
    // needs `name_`, and `result_` needs `typed_` and `result_type_`. A dynamic result slot is one
    // Variant wide whatever the method gives; a typed one has the width of the first result's
    // type, or of Nil when there is none.
    Call(Engine& engine, const Class& owner, const Method& method, Form form)
        : engine_(engine), method_(method), typed_(form == Form::Typed),
          name_(owner.name + "." + method.name), slot_name_("the result slot of " + name_),
          result_type_(method.has_result() ? method.result[0].type : Type::Nil),
          result_(typed_ ? detail::width(result_type_) : sizeof(Variant)),
          error_(sizeof(CallErrorRecord)) {}

    /// In the typed form each argument must have its declared type; the dynamic form passes
    /// any number of any types.
    void pass(std::span<const Value> arguments) {
        // Guards the index into `method_.arguments` that `argument_type` uses for each position of
        // a typed call.
        if (typed_ && arguments.size() != method_.arguments.size()) {
            throw std::invalid_argument(name_ + " takes " +
                                        std::to_string(method_.arguments.size()) +
                                        " arguments, not " + std::to_string(arguments.size()));
        }
        // Only a view: the caller's values must live until `run` has returned, since in the
        // dynamic form `argument_type` reads their types.
        arguments_ = arguments;
        slots_.reserve(arguments.size());
        for (std::size_t at = 0; at < arguments.size(); ++at) {
            const Type type = argument_type(at);
            if (typed_ && arguments[at].type() != type) {
                throw std::invalid_argument(name_ + ": argument " + std::to_string(at) + " is a " +
                                            std::string(type_name(arguments[at].type())) +
                                            ", not a " + std::string(type_name(type)));
            }
            Slot& slot = slots_.emplace_back(typed_ ? detail::width(type) : sizeof(Variant));
            if (typed_) {
                engine_.make_from(type, arguments[at], slot.data(), "a typed argument of the host");
                given_.push_back(engine_.read(type, slot.data(), "a typed argument of the host"));
            } else {
                engine_.make_variant_from(slot.data(), arguments[at],
                                          "a dynamic argument of the host");
                given_.push_back(
                    engine_.read_variant(slot.data(), "a dynamic argument of the host"));
            }
            pointers_.push_back(slot.data());
        }
    }

    // Fills the result slot, makes the call, then checks the guards, the result and the arguments
    // in turn. It must follow `pass` and run once, because it destroys the values the slots hold.
    CallResult run(const detail::ClassCalls::Method& calls, void* instance) {
        if (!typed_) {
            engine_.make_variant(result_.data(), Type::Nil, "the live nil result of the host");
        } else if (method_.has_result()) {
            engine_.make_default(result_type_, result_.data(),
                                 "the empty typed result of the host");
        }
        // Taken after the slot is filled and before the library sees it, so a difference
        // afterwards shows that the first value was replaced.
        const std::array<std::byte, 16> before = held();
        try {
            if (typed_) {
                calls.typed(calls.method_data, instance, pointers_.data(), result_.data());
            } else {
                calls.dynamic(calls.method_data, instance, pointers_.data(),
                              static_cast<std::int64_t>(pointers_.size()), result_.data(),
                              static_cast<CallErrorRecord*>(error_.data()));
            }
        } catch (...) {
            // The exception stops here as a fault. Reading and destroying still follow, so the
            // values made for the call are not left alive.
            engine_.fault("an exception reached the engine from " + name_);
        }
        if (!result_.intact() || !error_.intact()) {
            engine_.fault("a write outside " + slot_name_);
        }
        CallResult outcome = typed_ ? typed_result(before) : dynamic_result(before);
        return_arguments();
        return outcome;
    }

private:
    Type argument_type(std::size_t at) const {
        return typed_ ? method_.arguments[at].type : arguments_[at].type();
    }

    /// The first bytes of the result slot: the handle or the Variant's serial it was given.
    std::array<std::byte, 16> held() {
        // For a Variant 8 bytes are enough, as its serial is the 4 bytes at offset 4. A narrower
        // typed result leaves the rest zero, and a slot without memory leaves all 16 bytes zero.
        std::array<std::byte, 16> bytes{};
        if (result_.data()) {
            std::memcpy(bytes.data(), result_.data(),
                        std::min(bytes.size(), typed_ ? detail::width(result_type_) : 8));
        }
        return bytes;
    }

    CallResult typed_result(const std::array<std::byte, 16>& before) {
        if (!method_.has_result()) {
            return {};
        }
        // A slot that holds another handle while the one it was given is alive: the library
        // wrote over a live value. Destroying that one here reports the leak once.
        const bool opaque = result_type_ == Type::String || result_type_ == Type::Array ||
                            result_type_ == Type::Dictionary || detail::is_packed(result_type_);
        // The first 8 bytes are the handle. Given handle A, a slot that still holds A is no fault.
        // A slot with B is none either if A has left `handles`, since the library destroyed it
        // first. B in the slot with A still in `handles` is the fault.
        if (opaque && std::memcmp(before.data(), result_.data(), 8) != 0 &&
            engine_.handles.contains(detail::load<const detail::Handle*>(before.data()))) {
            engine_.fault(slot_name_ + " was overwritten without destroying the empty " +
                          detail::describe(result_type_) + " it held");
            // `destroy` takes writable memory, so it works on a copy of the saved bytes.
            std::array<std::byte, 16> original = before;
            engine_.destroy(result_type_, original.data(), slot_name_.c_str());
        }
        // The value is read out first, because the next step ends the one in the slot.
        CallResult outcome{.value = engine_.read(result_type_, result_.data(), slot_name_.c_str())};
        engine_.destroy(result_type_, result_.data(), slot_name_.c_str());
        return outcome;
    }

    CallResult dynamic_result(const std::array<std::byte, 16>& before) {
        // Given serial 7 and finding serial 9, the old nil was lost only if 7 is still in
        // `variants`. The erase answers that and takes it out of the table in one step. An
        // unchanged serial must skip the erase, as that Variant is still to be read and destroyed
        // below.
        const auto serial = detail::load<std::uint32_t>(before.data() + 4);
        if (static_cast<const Variant*>(result_.data())->serial != serial &&
            engine_.variants.erase(serial) != 0) {
            engine_.fault(slot_name_ + " was overwritten without destroying the live nil it held");
        }
        const auto error = detail::load<CallErrorRecord>(error_.data());
        CallResult outcome{
            .error = error.error, .argument = error.argument, .expected = error.expected};
        // Null means the slot holds no Variant to read or destroy. The call error is still
        // returned, with a default value.
        const Variant* answer = engine_.live_variant(result_.data(), slot_name_.c_str());
        if (!answer) {
            return outcome;
        }
        // Checked only after success, so a failed call may leave another type without a fault
        // here. For a method without a result `result_type_` is Nil, and the answer must then be
        // nil.
        if (outcome.ok() && answer->type != static_cast<std::int32_t>(result_type_)) {
            engine_.fault(name_ + " gave a " + detail::describe(static_cast<Type>(answer->type)) +
                          " where it is registered to give a " + detail::describe(result_type_));
        }
        outcome.value = engine_.read_variant(answer, slot_name_.c_str());
        engine_.destroy_variant(result_.data(), slot_name_.c_str());
        return outcome;
    }

    /// Borrowed arguments come back as they were given, and are destroyed.
    void return_arguments() {
        for (std::size_t at = 0; at < slots_.size(); ++at) {
            const std::string use = "argument " + std::to_string(at) + " of " + name_;
            void* argument = slots_[at].data();
            if (!slots_[at].intact()) {
                engine_.fault("a write outside " + use);
            }
            // The comparison needs a live value, so reading comes before destroying. A typed
            // argument is read and destroyed as its declared type.
            const Value after = typed_ ? engine_.read(argument_type(at), argument, use.c_str())
                                       : engine_.read_variant(argument, use.c_str());
            if (!unchanged(given_[at], after)) {
                engine_.fault(use + " was changed by the call");
            }
            if (typed_) {
                engine_.destroy(argument_type(at), argument, use.c_str());
            } else {
                engine_.destroy_variant(argument, use.c_str());
            }
        }
    }

    Engine& engine_;
    const Method& method_;
    bool typed_;
    std::string name_;
    std::string slot_name_;
    Type result_type_;
    std::span<const Value> arguments_;
    /// Each argument as the engine holds it, which a text cut at a NUL may make differ from the
    /// host's value: what the call must give back.
    std::vector<Value> given_;
    std::vector<Slot> slots_;
    std::vector<const void*> pointers_;
    Slot result_;
    Slot error_;
};

} // namespace

CallResult Host::call(ObjectId object, std::string_view method, std::span<const Value> arguments,
                      Form form) {
    Engine& engine = state_->engine;
    const detail::Object& target = state_->object(object);
    const std::size_t index = state_->class_index(target.instance_class);
    const Class& owner = engine.classes[index];
    const Method& called = owner.method(method);
    // `called` is an element of `owner.methods`, so the pointer difference is its index: the third
    // method gives 2. `class_calls[index].methods` must therefore list the methods in the same
    // order.
    const auto position = static_cast<std::size_t>(&called - owner.methods.data());
    Call call(engine, owner, called, form);
    call.pass(arguments);
    return call.run(engine.class_calls[index].methods[position], target.instance);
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
    if (!state_->library) {
        throw std::logic_error("no library is loaded");
    }
    // A view may lack the terminating NUL that `get_proc` needs, so the name is copied; the copy
    // lives until the call has returned.
    return reinterpret_cast<void*>(detail::get_proc(std::string(name).c_str()));
}

// The memory stays the caller's. The value made in it has to be ended with `destroy_variant`
// before that memory is reused or released.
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

// The objects' records, addresses and ids outlive the library; only the instances are replaced.
// Class names are kept rather than indexes or function pointers, since the new registration may
// come in another order and at other addresses.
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
        // Cleared so that a failure further on leaves no pointer to a freed instance, which
        // `Host::free` would hand to the class again.
        object->instance = nullptr;
    }
    // The answer is not used: a library that stays mapped leaves a fault, and the reload goes on.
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
        // A null from `recreate` is stored too, so that `Host::free` skips the class's `free`.
        object.instance = instance;
        object.instance_class = name;
    }
}

UnloadReport Host::unload() {
    if (!state_->library) {
        throw std::logic_error("the library is unloaded already");
    }
    // `free` erases the entry, so the first one is fetched anew each time. This has to precede
    // closing, which clears the `class_calls` that `free` looks up.
    while (!state_->objects.empty()) {
        free(state_->objects.begin()->first);
    }
    UnloadReport report;
    report.unloaded = state_->close();
    // Copied after closing, so what the leak checks and the loader reported there is included.
    report.faults = state_->engine.faults;
    current = nullptr;
    return report;
}

} // namespace host
