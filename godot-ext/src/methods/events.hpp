#pragma once

#include "bindings/values.hpp"
#include "model/war.hpp"

namespace quorvel {

/// One war event as the engine sees it: "kind" first, then the event's fields in order.
bindings::Dictionary event_dict(const sim::war::Event& event);

} // namespace quorvel
