#pragma once

// Registering one engine class, whose C++ side is `Game`: a class with a default constructor and
// the static texts `CLASS_NAME` and `PARENT` (the engine class it extends).

#include "bindings/c_interface.hpp"
#include "bindings/call.hpp"
#include "bindings/engine.hpp"
#include "bindings/instance.hpp"
#include "bindings/report.hpp"
#include "bindings/string.hpp"

#include <memory>
#include <span>

namespace quorvel::bindings {

/// Sends a new object the engine's post-initialisation notification.
void notify_initialized(void* object);

/// Reports the exception that is being handled, which stopped `what`.
void report_current_exception(const char* what) noexcept;

/// Registers the methods of a registered class, in table order.
void register_methods(const char* class_name, std::span<const MethodEntry> methods);

template <class Game>
struct ClassCallbacks {
    static void* create(void* /*class_data*/, c::Flag post_initialize) noexcept {
        try {
            // The game first: if it cannot be built, no engine object is left behind.
            auto instance = std::make_unique<Instance<Game>>();
            const StringName parent(Game::PARENT);
            void* object = engine().construct_object(parent.raw());
            if (object == nullptr) {
                report_error("the engine could not construct the base object");
                return nullptr;
            }
            instance->object = object;
            const StringName name(Game::CLASS_NAME);
            engine().set_instance(object, name.raw(), instance.release());
            if (post_initialize != 0) {
                notify_initialized(object);
            }
            return object;
        } catch (...) {
            report_current_exception(Game::CLASS_NAME);
            return nullptr;
        }
    }

    static void free(void* /*class_data*/, void* instance) noexcept {
        delete static_cast<Instance<Game>*>(instance);
    }

    /// After the library was loaded again: a new game for the engine object that outlived it.
    static void* recreate(void* /*class_data*/, void* object) noexcept {
        try {
            auto instance = std::make_unique<Instance<Game>>();
            instance->object = object;
            return instance.release();
        } catch (...) {
            report_current_exception(Game::CLASS_NAME);
            return nullptr;
        }
    }
};

/// Registers `Game` as an exposed class that does not run in the editor, with its methods.
template <class Game>
void register_class(std::span<const MethodEntry> methods) {
    c::ClassInfo info;
    info.is_exposed = 1;
    info.is_runtime = 1;
    info.create = &ClassCallbacks<Game>::create;
    info.free = &ClassCallbacks<Game>::free;
    info.recreate = &ClassCallbacks<Game>::recreate;
    const StringName name(Game::CLASS_NAME);
    const StringName parent(Game::PARENT);
    engine().register_class(engine().library, name.raw(), parent.raw(), &info);
    register_methods(Game::CLASS_NAME, methods);
}

void unregister_class(const char* class_name);

} // namespace quorvel::bindings
