#pragma once

#include <cstddef>
#include <source_location>
#include <stdexcept>
#include <string>

namespace sim {

/// The one exception of the simulation: a caller named something that does not exist, or an
/// invariant is broken. It abandons the current call; only the engine bindings catch it.
/// Whatever a player or a modder can get wrong is a value (`std::expected`) instead.
class Stop : public std::runtime_error {
public:
    Stop(const std::string& reason, std::source_location where)
        : std::runtime_error(reason), where_(where) {}

    const std::source_location& where() const noexcept { return where_; }

private:
    std::source_location where_;
};

[[noreturn, gnu::cold]] void stop(const std::string& reason,
                                  std::source_location where = std::source_location::current());

/// Out of line, so that a checked subscript costs one comparison and no more.
[[noreturn, gnu::cold]] void stop_out_of_range(std::size_t index, std::size_t size,
                                               std::source_location where);

} // namespace sim
