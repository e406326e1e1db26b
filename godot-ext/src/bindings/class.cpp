/*
 * Does the parts of class registration that do not depend on the C++ type behind a class. Each row
 * of the method table becomes the engine's own description of a method and is registered in one
 * call. The object callbacks use the two other helpers, to send a new object its notification and
 * to turn an exception into error messages before it can reach the engine. All of it calls through
 * the table behind `engine()`, which must be filled first.
 */
#include "bindings/class.hpp"

#include "support/stop.hpp"
#include "support/text.hpp"

#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <vector>

namespace quorvel::bindings {

void notify_initialized(void* object) {
    constexpr std::int64_t POSTINITIALIZE = 0;
    const c::Flag reversed = 0;
    // A pointer call takes the address of each argument, and an engine int travels as 64 bits,
    // hence the `std::int64_t`.
    const std::array<const void*, 2> arguments{&POSTINITIALIZE, &reversed};
    engine().bind_ptrcall(engine().node_notification, object, arguments.data(), nullptr);
}

// Must run inside a `catch` block: the bare `throw` picks up the exception in flight, and without
// one it ends the program. `std::bad_alloc` comes ahead of its base `std::exception` because the
// first matching handler wins.
void report_current_exception(const char* what) noexcept {
    try {
        throw;
    } catch (const sim::Stop& stop) {
        report_error(stop.what(), &stop.where());
    } catch (const std::bad_alloc&) {
        report_error(what);
        report_error("out of memory");
    } catch (const std::exception& failure) {
        report_error(failure.what());
    } catch (...) {
        report_error("failed for an unknown reason");
    }
}

namespace {

/// The engine values that describe one parameter or result; they live until the registration.
struct PropertyNames {
    StringName name;
    StringName class_name;
    String hint;
};

} // namespace

void register_methods(const char* class_name, std::span<const MethodEntry> methods) {
    const StringName engine_class(class_name);
    for (const MethodEntry& entry : methods) {
        const StringName name(entry.name);
        // Reserved, so that the pointers into it stay valid.
        std::vector<PropertyNames> names;
        // The result takes one slot and each parameter another, so a method with 4 parameters
        // fills all 5.
        names.reserve(MAX_PARAMETERS + 1);
        const auto describe = [&names](const ValueInfo& value, const char* value_name) {
            const PropertyNames& described =
                names.emplace_back(StringName(value_name), StringName(value.class_name), String());
            return c::PropertyInfo{.type = value.type,
                                   .name = described.name.raw(),
                                   .class_name = described.class_name.raw(),
                                   .hint_text = described.hint.raw()};
        };
        c::PropertyInfo result = describe(entry.result, "");
        std::array<c::PropertyInfo, MAX_PARAMETERS> parameters{};
        std::array<std::int32_t, MAX_PARAMETERS> metadata{};
        for (std::uint32_t i = 0; i < entry.parameter_count; ++i) {
            parameters.at(i) = describe(entry.parameters.at(i), entry.parameter_names.at(i));
            metadata.at(i) = entry.parameters.at(i).metadata;
        }
        // `method_data` is the address of the row itself, which the engine passes back with later
        // calls, so the table must outlive the registration. The names and arrays need to last
        // only until `register_method` returns.
        const c::MethodInfo info{
            .name = name.raw(),
            .method_data = const_cast<MethodEntry*>(&entry),
            .dynamic_call = entry.dynamic_call,
            .typed_call = entry.typed_call,
            .flags = entry.access == Access::Shared ? c::METHOD_NORMAL | c::METHOD_CONST
                                                    : c::METHOD_NORMAL,
            .has_result = entry.has_result ? c::Flag{1} : c::Flag{0},
            .result = &result,
            .result_metadata = entry.result.metadata,
            .argument_count = entry.parameter_count,
            .arguments = parameters.data(),
            .argument_metadata = metadata.data(),
        };
        engine().register_method(engine().library, engine_class.raw(), &info);
    }
}

void unregister_class(const char* class_name) {
    const StringName name(class_name);
    engine().unregister_class(engine().library, name.raw());
}

} // namespace quorvel::bindings
