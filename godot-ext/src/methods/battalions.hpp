#pragma once

#include "bindings/values.hpp"
#include "content/content.hpp"

namespace quorvel {

/// The interface's battalion numbers as a template's counts: one per battalion type of the
/// content, each limited to 0..255; types beyond the array get 0, numbers beyond the types are
/// ignored.
sim::content::BattalionCounts battalion_counts(const sim::content::Content& content,
                                               const bindings::PackedInt32Array& battalions);

} // namespace quorvel
