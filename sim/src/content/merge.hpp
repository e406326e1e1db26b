#pragma once

#include "content/value.hpp"

namespace sim::content {

/// Lays a later pack's table over what the earlier packs made, to any depth:
/// - a table over a table merges key by key;
/// - an array of tables that all have an `id`, over an array, merges entry by entry: one with
///   `remove = true` deletes its match, another merges into its match or else is appended;
/// - anything else replaces what was there.
///
/// The time it takes follows the size of the overlay, not that of the base.
void merge_table(Table& base, Table overlay);

} // namespace sim::content
