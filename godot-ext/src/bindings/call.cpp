/*
 * Runs the body of a bound method so that no C++ exception crosses into the engine: whatever is
 * thrown becomes a reported error and a false result. The checks further down refuse a call by
 * throwing `Refusal`, a type private to these bindings, so they belong inside a body that
 * `run_call` runs.
 */
#include "bindings/call.hpp"

#include "bindings/report.hpp"
#include "bindings/variant.hpp"
#include "support/stop.hpp"
#include "support/text.hpp"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorvel::bindings {

namespace {

/// The bindings refuse a call before its body runs: the reason alone tells what went wrong. The
/// engine shows where, as for any error.
class Refusal : public std::runtime_error {
public:
    // The default argument is evaluated where the constructor is called, so `where` is the line of
    // the throw.
    explicit Refusal(const std::string& reason,
                     std::source_location where = std::source_location::current())
        : std::runtime_error(reason), where_(where) {}

    const std::source_location& where() const { return where_; }

private:
    std::source_location where_;
};

std::string method_name(const MethodEntry& entry) {
    return sim::concat(entry.class_name, ".", entry.name);
}

/// The message of a failure, with the method's name in front.
void report_failure(const MethodEntry& entry, std::string_view reason,
                    const std::source_location* where = nullptr) noexcept {
    // Joining the text can itself run out of memory, above all after a `bad_alloc`; the bare
    // reason is then reported.
    try {
        report_error(sim::concat(method_name(entry), ": ", reason), where);
    } catch (...) {
        report_error(reason, where);
    }
}

} // namespace

bool run_call(const MethodEntry& entry, CallBody body) noexcept {
    if (std::this_thread::get_id() != engine().main_thread) {
        const std::source_location here = std::source_location::current();
        report_failure(entry, "called from a thread other than the engine's main thread", &here);
        return false;
    }
    // Handlers go from special to general: `Refusal` and `bad_alloc` are both `std::exception`s,
    // and caught as such they would lose their place or their fixed text.
    try {
        body();
        return true;
    } catch (const Refusal& refusal) {
        report_failure(entry, refusal.what(), &refusal.where());
    } catch (const sim::Stop& stop) {
        report_failure(entry, stop.what(), &stop.where());
    } catch (const std::bad_alloc&) {
        report_failure(entry, "out of memory");
    } catch (const std::exception& failure) {
        report_failure(entry, failure.what());
    } catch (...) {
        report_failure(entry, "failed for an unknown reason");
    }
    return false;
}

// The count must match exactly: one parameter and three arguments give "takes 1 argument, not 3".
void check_count(const MethodEntry& entry, c::Int64 count) {
    if (count != entry.parameter_count) {
        throw Refusal(sim::concat("takes ", entry.parameter_count,
                                  entry.parameter_count == 1 ? " argument" : " arguments", ", not ",
                                  count));
    }
}

// Always throws. `index` counts from 0, the message from 1.
void refuse_argument(const MethodEntry& entry, std::size_t index, c::Type given) {
    throw Refusal(sim::concat("argument ", index + 1, " (", entry.parameter_names.at(index),
                              ") is ", type_name(given), ", which does not convert to ",
                              type_name(entry.parameters.at(index).type)));
}

// Refuses at once instead of waiting: bodies run on one thread, so the other call is further down
// the same stack and could never finish. A throw here also skips the destructor, as the object was
// never built.
AccessLock::AccessLock(AccessState& state, const MethodEntry& entry)
    : state_(state), access_(entry.access) {
    if (!state.acquire(access_)) {
        throw Refusal(access_ == Access::Exclusive
                          ? "needs the object to itself, but another call of it is running"
                          : "cannot read the object while a call that changes it is running");
    }
}

} // namespace quorvel::bindings
