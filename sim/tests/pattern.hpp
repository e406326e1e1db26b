#pragma once

// Whole-text matching by a regular expression in the standard's syntax. GoogleTest's own regular
// expressions are only the POSIX ones where the system has them, and a bare subset on Windows.

#include <gmock/gmock.h>

#include <regex>
#include <string>

namespace sim::matching {

MATCHER_P(matches_pattern, pattern, std::string("matches /") + pattern + "/") {
    return std::regex_match(std::string(arg), std::regex(pattern));
}

} // namespace sim::matching
