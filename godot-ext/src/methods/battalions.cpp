/*
 * Turns the interface's number list into counts indexed by battalion type, walking the content's
 * types rather than the list.
 */
#include "methods/battalions.hpp"

#include <algorithm>
#include <cstdint>

namespace quorvel {

sim::content::BattalionCounts battalion_counts(const sim::content::Content& content,
                                               const bindings::PackedInt32Array& battalions) {
    sim::content::BattalionCounts counts(content.battalions.size(), 0);
    const auto numbers = battalions.items();
    for (const auto type : content.battalions.ids()) {
        const std::size_t index = sim::index_of(type);
        if (index >= numbers.size()) {
            break;
        }
        // The clamp comes before the cast, which alone would wrap: 300 becomes 255, not 44.
        counts[type] = static_cast<sim::u8>(std::clamp<std::int32_t>(numbers[index], 0, 255));
    }
    return counts;
}

} // namespace quorvel
