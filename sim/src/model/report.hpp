#pragma once

#include "model/economy.hpp"
#include "model/orders.hpp"
#include "model/war.hpp"

#include <string_view>
#include <vector>

namespace sim::sim {

struct Rejection {
    Command order;
    std::string_view message; ///< one of the fixed texts of the rules
};

/// What happened during one tick, or while the pending orders were applied. It is not saved.
struct TickReport {
    std::vector<economy::Completed> completed;
    std::vector<war::Event> events; ///< in the order they happened
    std::vector<Rejection> rejected;
    bool new_day = false;
    bool new_month = false;
    bool borders_changed = false; ///< some province has a new owner or controller
};

} // namespace sim::sim
