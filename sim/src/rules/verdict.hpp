#pragma once

#include <expected>
#include <string_view>

namespace sim {

/// Acceptance, or the fixed text that says why the rules refuse. A refusal is never a failure.
using Verdict = std::expected<void, std::string_view>;

/// Takes literals only, since a report keeps the text long after the check.
consteval std::unexpected<std::string_view> refuse(std::string_view message) {
    return std::unexpected(message);
}

} // namespace sim
