#pragma once

#include "content/content.hpp"

namespace sim::content {

/// A hash of everything in the content that bears on a game: all but the names of the packs, the
/// eras and the stored `fingerprint` itself.
u64 fingerprint(const Content& content);

} // namespace sim::content
