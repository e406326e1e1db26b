#pragma once

// The save file; docs/save-format.md describes it. `Simulation` makes one and is restored from one.

#include "content/content.hpp"
#include "model/map_params.hpp"
#include "model/orders.hpp"
#include "model/world.hpp"

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sim::save {

/// Rises with every change to a saved record, or to the map that given parameters produce.
inline constexpr u32 SAVE_VERSION = 10;

/// The id and the version of each pack, in load order.
using PackList = std::vector<std::pair<std::string, std::string>>;

/// Why a game could not be saved or loaded.
struct SaveError {
    struct Io {
        std::string description;
    };
    /// The file is no `SaveGame`.
    struct Json {
        std::string description;
    };
    struct Version {
        u32 found = 0;
    };
    struct MapMismatch {};
    struct ContentMismatch {
        PackList saved;
        PackList loaded;
    };
    /// The file is a `SaveGame`, but of a world that the rules cannot run.
    struct Inconsistent {
        std::string description;
    };

    std::variant<Io, Json, Version, MapMismatch, ContentMismatch, Inconsistent> cause;

    /// What the player is shown.
    std::string text() const;
};

/// Which content a game ran with.
struct SavedContent {
    PackList packs;      ///< only to tell the player what to load
    u64 fingerprint = 0; ///< alone decides whether a content fits

    static SavedContent of(const content::Content& content);
};

/// A game without its map and its content.
struct SaveGame {
    u32 version = SAVE_VERSION;
    mapgen::MapGenParams params;
    SavedContent content;
    world::WorldState state;
    std::vector<sim::Command> pending; ///< in the order submitted

    /// The bytes of the file.
    std::string encode() const;

    /// Checks only the form, and that each number fits its field.
    static std::expected<SaveGame, SaveError> decode(std::string_view bytes);

    /// Creates missing directories. A failure leaves an earlier save at `path` as it was.
    std::expected<void, SaveError> write(const std::string& path) const;

    static std::expected<SaveGame, SaveError> read(const std::string& path);
};

} // namespace sim::save
