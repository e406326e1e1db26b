#pragma once

#include "content/content.hpp"
#include "content/value.hpp"

#include <cstddef>
#include <map>
#include <string_view>

namespace sim::content {

/// The most amounts in the dense lists of one kind of definition. Their number is a product, such
/// as equipment kinds times resources, so a few megabytes of text could ask for many gigabytes.
inline constexpr std::size_t MAX_DENSE_AMOUNTS = std::size_t{1} << 20;

/// For each of `PACK_FILES` that some pack has, the tables of all packs merged into one.
using MergedTables = std::map<std::string_view, Table>;

/// Reads the definitions, replaces the names by which they refer to each other with identifiers,
/// and checks them. The result lacks only `packs` and `fingerprint`.
Loaded<Content> resolve(const MergedTables& tables);

} // namespace sim::content
