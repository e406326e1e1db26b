#pragma once

#include <expected>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sim::content {

/// Why a set of packs did not load.
struct ContentError {
    /// A text that is not TOML, or a value that does not fit its record.
    struct Parse {
        std::string file; ///< "{pack id}/{file}" where one pack is to blame, else the bare name
        std::string message;
    };
    struct MissingManifest {};
    struct MissingDependency {
        std::string pack;
        std::string requires_;
    };
    struct DependencyCycle {
        std::vector<std::string> ids; ///< the packs of every cycle, and those that wait for them
    };
    struct DuplicatePack {
        std::string id;
    };
    /// The merged definitions do not make a playable game.
    struct Invalid {
        std::string message;
    };

    using Cause = std::variant<Parse, MissingManifest, MissingDependency, DependencyCycle,
                               DuplicatePack, Invalid>;
    Cause cause;

    /// What the player is shown.
    std::string text() const;

    /// The kind of error and its fields, for a developer.
    std::string structure() const;
};

/// What a step of loading gives.
template <class T = void>
using Loaded = std::expected<T, ContentError>;

inline std::unexpected<ContentError> refuse(ContentError::Cause cause) {
    return std::unexpected(ContentError{std::move(cause)});
}

} // namespace sim::content
