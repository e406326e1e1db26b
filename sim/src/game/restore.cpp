// The way from a running game to its save, and back.

#include "game/consistency.hpp"
#include "game/simulation.hpp"
#include "worldgen/mapgen.hpp"

#include <utility>

namespace sim::sim {

using save::SavedContent;
using save::SaveError;

// Copies what cannot be derived again. The geography is left out because `from_save` rebuilds it
// from `params`, and `version` is not named, so it takes its initialiser, `SAVE_VERSION`.
save::SaveGame Simulation::to_save() const {
    return {
        .params = geo.params,
        .content = SavedContent::of(*content),
        .state = world,
        .pending = pending,
    };
}

std::expected<Simulation, SaveError>
Simulation::from_save(save::SaveGame saved, std::shared_ptr<const content::Content> content) {
    // Compared for equality, so a save from a newer version is refused as well as one from an
    // older.
    if (saved.version != save::SAVE_VERSION) {
        return std::unexpected(SaveError{SaveError::Version{saved.version}});
    }
    if (saved.content.fingerprint != content->fingerprint) {
        return std::unexpected(SaveError{SaveError::ContentMismatch{
            .saved = std::move(saved.content.packs),
            .loaded = SavedContent::of(*content).packs,
        }});
    }
    // The saved world's province count goes in with the parameters; an empty result is reported as
    // a map mismatch.
    std::optional<geo::Geography> geo =
        mapgen::regenerate(saved.params, saved.state.provinces.size());
    if (!geo) {
        return std::unexpected(SaveError{SaveError::MapMismatch{}});
    }
    // Must run before the moves below, as it reads the geography, the content and the saved world
    // in place.
    if (std::optional<std::string> fault = save::find_inconsistency(*geo, *content, saved.state)) {
        return std::unexpected(SaveError{SaveError::Inconsistent{*std::move(fault)}});
    }
    // The members not named here, the memos and work spaces, start out empty.
    return Simulation{
        .content = std::move(content),
        .geo = *std::move(geo),
        .world = std::move(saved.state),
        .pending = std::move(saved.pending),
    };
}

} // namespace sim::sim
