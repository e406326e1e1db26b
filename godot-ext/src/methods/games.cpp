/*
 * Replaces the running game, writes it to a file, and describes its content to scripts. Loading
 * content, starting anew and loading a save build a complete simulation first and hand it to
 * replace_game last, so a reported failure leaves the current game as it was. The methods that can
 * fail return the error text, and an empty text means success. The content passes from game to
 * game: new_game and load_game reuse the current one, while load_content puts another in its
 * place.
 */
#include "content/content.hpp"
#include "game/save.hpp"
#include "methods/game.hpp"
#include "methods/map_params.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

using bindings::c::Type;
using sim::content::Content;
using sim::content::PackSource;

/// A pack as the engine gives it: file names to texts, each key and value in the engine's text
/// form. Of two keys with the same text, the later one counts.
PackSource pack_source(const Dictionary& files) {
    PackSource pack;
    const Array names = files.keys();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bindings::Variant name = names.get(i);
        // The lookup uses the key as given, not its text, because the engine tells the number 1
        // and the text "1" apart as keys.
        pack.files.insert_or_assign(name.stringify().utf8(), files.get(name).stringify().utf8());
    }
    return pack;
}

/// The Dictionaries among `packs`, in order; anything else is passed over.
std::vector<PackSource> pack_sources(const Array& packs) {
    std::vector<PackSource> sources;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const bindings::Variant element = packs.get(i);
        if (element.type() == Type::Dictionary) {
            sources.push_back(pack_source(bindings::from_variant<Dictionary>(element)));
        }
    }
    return sources;
}

/// Opaque magenta: what a colour text that is no HTML colour shows as.
constexpr bindings::Color NO_COLOR{1, 0, 1, 1};

Dictionary era_dict(const sim::content::EraDef& era) {
    Dictionary colors;
    for (const auto& [role, text] : era.colors) {
        // A colour text that cannot be read spoils its own role alone: the era is still listed,
        // with magenta in that place.
        colors.set(role, bindings::color_from_html(String(text)).value_or(NO_COLOR));
    }
    Dictionary dict;
    dict.set("id", era.id);
    dict.set("name", era.name);
    dict.set("start", era.start);
    dict.set("decor", era.decor);
    dict.set("heading_font", era.heading_font);
    dict.set("body_font", era.body_font);
    dict.set("body_size", era.body_size);
    dict.set("colors", colors);
    return dict;
}

/// One Dictionary for each entry, made by `to_dict`.
template <class Entries, class ToDict>
Array dicts(const Entries& entries, ToDict to_dict) {
    Array array;
    for (const auto& entry : entries) {
        array.push_back(to_dict(entry));
    }
    return array;
}

} // namespace

String QuorvelGame::load_content(const Array& packs, std::int64_t seed) {
    auto loaded = Content::load(pack_sources(packs));
    if (!loaded) {
        return String(loaded.error().text());
    }
    // The content moves into shared, constant ownership, so a later new_game can pass the same
    // object on without loading the packs again.
    replace_game(sim::sim::Simulation::with_content(
        default_map(seed), std::make_shared<const Content>(std::move(*loaded))));
    return {};
}

void QuorvelGame::new_game(std::int64_t seed) {
    // The new game is complete before replace_game overwrites game_, so the old game's content is
    // still there to be read.
    replace_game(sim::sim::Simulation::with_content(default_map(seed), game_.content));
}

Dictionary QuorvelGame::content_info() const {
    const Content& content = *game_.content;
    Dictionary info;
    info.set("packs", dicts(content.packs, [](const auto& pack) {
                 Dictionary dict;
                 dict.set("id", pack.id);
                 dict.set("name", pack.name);
                 dict.set("version", pack.version);
                 return dict;
             }));
    info.set("resources", dicts(content.resources, [](const auto& resource) {
                 Dictionary dict;
                 dict.set("id", resource.id);
                 dict.set("name", resource.name);
                 return dict;
             }));
    info.set("equipment", dicts(content.equipment, [](const auto& equipment) {
                 Dictionary dict;
                 dict.set("id", equipment.id);
                 dict.set("name", equipment.name);
                 dict.set("unit", equipment.unit);
                 return dict;
             }));
    // The positions in this list match the numbers that battalion_counts reads: entry 2 describes
    // the type counted by the number at index 2.
    info.set("battalions", dicts(content.battalions, [](const auto& battalion) {
                 Dictionary dict;
                 dict.set("id", battalion.id);
                 dict.set("name", battalion.name);
                 dict.set("symbol", battalion.symbol);
                 return dict;
             }));
    info.set("constructions", dicts(content.constructions, [](const auto& construction) {
                 Dictionary dict;
                 dict.set("id", construction.id);
                 dict.set("name", construction.name);
                 return dict;
             }));
    info.set("eras", dicts(content.eras, era_dict));
    info.set("max_battalions", content.rules.max_battalions);
    // 720 hours show as 30 days. The days left in training_dict, by contrast, are rounded up.
    info.set("training_days", content.rules.training_hours / sim::date::HOURS_PER_DAY);
    return info;
}

String QuorvelGame::save_game(const String& path) const {
    const auto written = game_.to_save().write(path.utf8());
    return written ? String() : String(written.error().text());
}

String QuorvelGame::load_game(const String& path) {
    // Copied, not moved out of game_: if reading or restoring fails, the current game goes on and
    // still needs its content.
    auto content = game_.content;
    auto saved = sim::save::SaveGame::read(path.utf8());
    if (!saved) {
        return String(saved.error().text());
    }
    // A file that could be read can still be refused here, with an error text of its own.
    auto restored = sim::sim::Simulation::from_save(std::move(*saved), std::move(content));
    if (!restored) {
        return String(restored.error().text());
    }
    replace_game(std::move(*restored));
    return {};
}

} // namespace quorvel
