// Country labels: where the engine's scripts write each country's name.

#include "views/labels.hpp"

#include "methods/game.hpp"
#include "methods/map_point.hpp"

namespace quorvel {

// The labels are worked out from the present geography and world at every call, so a script must
// ask again after borders have changed.
Array QuorvelGame::country_labels() const {
    Array labels;
    for (const views::CountryLabel& label : views::country_labels(game_.geo, game_.world)) {
        Dictionary entry;
        entry.set("text", label.text);
        entry.set("origin", engine_point(label.origin));
        entry.set("angle", label.angle);
        // The Vector3 merely carries the three curve numbers, in their stored order.
        entry.set("curve", Vector3{label.curve[0], label.curve[1], label.curve[2]});
        entry.set("u_from", label.u_from);
        entry.set("u_to", label.u_to);
        entry.set("font_size", label.font_size);
        labels.push_back(entry);
    }
    return labels;
}

} // namespace quorvel
