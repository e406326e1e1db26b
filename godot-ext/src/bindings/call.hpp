#pragma once

// What every method call goes through, whatever its signature: the row of the method table that
// describes it, and the checks and failure handling around its body.

#include "bindings/c_interface.hpp"
#include "bindings/instance.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel::bindings {

inline constexpr std::size_t MAX_PARAMETERS = 4;

/// What the engine is told about a parameter or a result.
struct ValueInfo {
    c::Type type = c::Type::Nil;
    const char* class_name = "";
    std::int32_t metadata = c::METADATA_NONE;
};

/// One row of the method table.
struct MethodEntry {
    const char* class_name = "";
    const char* name = "";
    Access access = Access::Exclusive;
    bool has_result = false;
    ValueInfo result;
    std::uint32_t parameter_count = 0;
    std::array<const char*, MAX_PARAMETERS> parameter_names{};
    std::array<ValueInfo, MAX_PARAMETERS> parameters{};
    c::DynamicCall dynamic_call = nullptr;
    c::TypedCall typed_call = nullptr;
};

/// The body of a call, without its type.
class CallBody {
public:
    template <class Body>
    explicit CallBody(Body& body) noexcept
        : context_(&body), invoke_([](void* context) { (*static_cast<Body*>(context))(); }) {}

    void operator()() const { invoke_(context_); }

private:
    void* context_;
    void (*invoke_)(void*);
};

/// Runs `body` and reports any failure of it, an exception of any kind included; false then.
/// A call from another thread than the main one fails before the body runs.
bool run_call(const MethodEntry& entry, CallBody body) noexcept;

// Failures before and around the body: each stops the call with a message naming the method.
void check_count(const MethodEntry& entry, c::Int64 count);
[[noreturn]] void refuse_argument(const MethodEntry& entry, std::size_t index, c::Type given);

/// Holds the object's access for one call.
class AccessLock {
public:
    AccessLock(AccessState& state, const MethodEntry& entry);
    ~AccessLock() { state_.release(access_); }

    AccessLock(const AccessLock&) = delete;
    AccessLock& operator=(const AccessLock&) = delete;

private:
    AccessState& state_;
    Access access_;
};

} // namespace quorvel::bindings
