/*
 * Throws `Stop` with a reason and the source location to blame.
 */
#include "support/stop.hpp"

#include "support/text.hpp"

namespace sim {

void stop(const std::string& reason, std::source_location where) {
    throw Stop(reason, where);
}

void stop_out_of_range(std::size_t index, std::size_t size, std::source_location where) {
    // Passes `where` on, since the default would name this line instead of the caller's.
    stop(concat("identifier ", index, " is out of range: the list has ", size, " entries"), where);
}

} // namespace sim
