#pragma once

#include <source_location>
#include <string_view>

namespace quorvel::bindings {

/// Prints an error to the engine's error output, which the engine copies to standard error; to
/// standard error alone before the engine has given its printer. Never fails: when memory runs out
/// on the way, a shorter message goes out.
void report_error(std::string_view message, const std::source_location* where = nullptr) noexcept;

} // namespace quorvel::bindings
