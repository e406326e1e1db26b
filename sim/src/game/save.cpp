/*
 * Turns a `SaveGame` into JSON text and back, and moves that text to and from a file. The field
 * tables at the top drive both directions, so a member absent from them is neither written nor
 * read. Failures of the file and JSON layers are wrapped in a `SaveError`, which also words the
 * refusals that `Simulation::from_save` makes. Decoding here does not judge the version, the
 * content or the world; that is left to `from_save`.
 */
#include "game/save.hpp"

#include "game/file.hpp"
#include "json/reader.hpp"
#include "json/writer.hpp"
#include "model/saved_fields.hpp"
#include "support/overloaded.hpp"
#include "support/text.hpp"

namespace sim::json {

// clang-format off

template <> inline constexpr auto fields<save::SavedContent> = record("SavedContent",
    field("packs", &save::SavedContent::packs),
    field("fingerprint", &save::SavedContent::fingerprint));

// The order matters, since the reader also takes a record as an array of values in this order.
// `version` is required although it has an initialiser: otherwise a save without one would pass as
// current. A save without `pending` loads with an empty queue.
template <> inline constexpr auto fields<save::SaveGame> = record("SaveGame",
    field("version", &save::SaveGame::version),
    field("params", &save::SaveGame::params),
    field("content", &save::SaveGame::content),
    field("state", &save::SaveGame::state),
    defaulted("pending", &save::SaveGame::pending));

// clang-format on

} // namespace sim::json

namespace sim::save {
namespace {

// Packs ("a", "1") and ("b", "2") give "[a 1, b 2]".
std::string describe(const PackList& packs) {
    const auto name = [](const auto& pack) { return concat(pack.first, ' ', pack.second); };
    return concat('[', join(packs, ", ", name), ']');
}

} // namespace

std::string SaveError::text() const {
    constexpr std::string_view CORRUPT = "corrupt save: ";
    // The explicit result type lets some branches return a literal and others a string. There is
    // no catch-all branch, so a new kind of cause does not compile until it has a text.
    return std::visit<std::string>(
        Overloaded{
            [](const Io& io) { return concat("I/O error: ", io.description); },
            [&](const Json& json) { return concat(CORRUPT, json.description); },
            [](Version version) {
                return concat("unsupported save version ", version.found, " (expected ",
                              SAVE_VERSION, ')');
            },
            [](MapMismatch) { return "save does not match the current map generator"; },
            [](const ContentMismatch& packs) {
                return concat("save was made with content ", describe(packs.saved), " but ",
                              describe(packs.loaded), " is loaded");
            },
            [&](const Inconsistent& world) { return concat(CORRUPT, world.description); },
        },
        cause);
}

SavedContent SavedContent::of(const content::Content& content) {
    SavedContent saved{.fingerprint = content.fingerprint};
    // Keeps the order of `content.packs`, which is the load order that `PackList` promises.
    for (const content::PackInfo& pack : content.packs) {
        saved.packs.emplace_back(pack.id, pack.version);
    }
    return saved;
}

std::string SaveGame::encode() const {
    return json::to_text(*this);
}

// A save of another version that still has the right form decodes without error, with its
// `version` as found.
std::expected<SaveGame, SaveError> SaveGame::decode(std::string_view bytes) {
    std::expected<SaveGame, json::Error> save = json::from_text<SaveGame>(bytes);
    if (!save) {
        return std::unexpected(SaveError{SaveError::Json{save.error().text()}});
    }
    return *std::move(save);
}

std::expected<void, SaveError> SaveGame::write(const std::string& path) const {
    // The whole text is built in memory before the file is touched.
    if (const file::Result<void> written = file::replace(path, encode()); !written) {
        return std::unexpected(SaveError{SaveError::Io{written.error()}});
    }
    return {};
}

std::expected<SaveGame, SaveError> SaveGame::read(const std::string& path) {
    // A file that cannot be read gives an `Io` error; one that is read but not understood gives
    // the `Json` error of `decode`.
    const file::Result<std::string> bytes = file::read(path);
    if (!bytes) {
        return std::unexpected(SaveError{SaveError::Io{bytes.error()}});
    }
    return decode(*bytes);
}

} // namespace sim::save
