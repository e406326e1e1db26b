/*
 * Builds the game's content from the merged tables in a fixed chain of steps. A step reads its
 * records, and where other records name them, a `Catalogue` gives each id text an identifier equal
 * to its position in the list. Later steps use the catalogues of earlier ones to turn maps of
 * named amounts into dense lists indexed by identifier. The first step that fails ends the run
 * with its error, and the half-built content is dropped.
 */
#include "content/resolve.hpp"

#include "content/raw_records.hpp"
#include "support/search.hpp"
#include "support/text.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace sim::content {
namespace {

/// What packs call each `geo::Terrain`.
constexpr std::array<std::string_view, geo::TERRAIN_COUNT> TERRAIN_IDS = {
    "ocean", "plains", "forest", "hills", "mountains", "desert", "marsh", "tundra"};

/// Templates go by their position; this only gives them a `Catalogue`.
using TemplatePosition = Id<struct TemplateTag, u32>;

std::unexpected<ContentError> invalid(const auto&... message) {
    return refuse(ContentError::Invalid{concat(message...)});
}

/// The identifiers of one kind of definition, by their `id` texts.
template <class Key>
class Catalogue {
public:
    // Keeps only a view, so the text behind `kind` must outlive the catalogue; the callers here
    // pass literals.
    explicit Catalogue(std::string_view kind) : kind_(kind) {}

    /// Takes in the definitions, if there are any and each can have an identifier of its own.
    Loaded<> check_unique(const auto& definitions) {
        // Refusing an empty list is also what lets `check_room` divide by the number of ids and
        // keeps `ids_.size() - 1` below from wrapping.
        if (definitions.empty()) {
            return invalid("no ", kind_, " defined");
        }
        for (const auto& definition : definitions) {
            // The number of ids taken in so far is the position of this definition, so an
            // identifier indexes the very list that was checked. That list must not be reordered
            // afterwards.
            if (!ids_.emplace(definition.id, Key::from(ids_.size())).second) {
                return invalid("duplicate ", kind_, " id '", definition.id, "'");
            }
        }
        // The highest identifier is one less than the count: with an 8-bit value, 256 definitions
        // use 0 to 255 and pass, and 257 are refused. No identifier is looked up before this
        // check, since a failure ends the run.
        if (ids_.size() - 1 > std::numeric_limits<decltype(Key::value)>::max()) {
            return invalid("too many ", kind_, " definitions");
        }
        return {};
    }

    std::optional<Key> find(const std::string& id) const {
        const auto found = ids_.find(id);
        return found != ids_.end() ? std::optional(found->second) : std::nullopt;
    }

    /// Whether `count` definitions of the kind `owners` can each have a dense list of this kind.
    Loaded<> check_room(std::size_t count, std::string_view owners) const {
        // Dividing avoids a product that could overflow. With 100 ids, 1048576 / 100 leaves room
        // for 10485 owners, which makes 1048500 amounts; one more owner would exceed the limit.
        // Needs a successful `check_unique` first, or `ids_` may be empty.
        if (const std::size_t most = MAX_DENSE_AMOUNTS / ids_.size(); count > most) {
            return invalid("too many ", owners, " definitions: ", ids_.size(), ' ', kind_,
                           " definitions leave room for ", most);
        }
        return {};
    }

    /// An amount for every identifier: 0 where `amounts` names none.
    template <class Amount>
    Loaded<IdList<Key, Amount>> dense(const std::map<std::string, Amount>& amounts,
                                      std::string_view owner) const {
        IdList<Key, Amount> list(ids_.size());
        // The map goes through its names in ascending order, so of several unknown names the
        // lowest is reported.
        for (const auto& [name, amount] : amounts) {
            const std::optional<Key> key = find(name);
            if (!key) {
                return invalid(owner, " refers to unknown ", kind_, " '", name, "'");
            }
            list[*key] = amount;
        }
        return list;
    }

    std::string_view kind() const { return kind_; }

private:
    std::string_view kind_;
    std::map<std::string, Key> ids_;
};

/// Appends each of `raws` to `definitions`, with its dense `list` filled from its named amounts.
template <class Def, class Key, class Amount>
Loaded<> resolve_amounts(std::vector<WithNamedAmounts<Def, Amount>> raws, std::string_view kind,
                         IdList<Key, Amount> Def::* list, const Catalogue<Key>& referred,
                         auto& definitions) {
    // Comes before the loop, so that no dense list is allocated when the total would be too large.
    if (auto room = referred.check_room(raws.size(), kind); !room) {
        return room;
    }
    for (auto& raw : raws) {
        // Must read `raw.amounts` and `raw.id` before `raw` is moved from below.
        auto amounts = referred.dense(raw.amounts, raw.id);
        if (!amounts) {
            return std::unexpected(amounts.error());
        }
        // Appending in the order of `raws` keeps each definition at the position that its
        // identifier stands for.
        definitions.emplace_back(std::move(raw)).*list = std::move(*amounts);
    }
    return {};
}

/// The rules divide by costs.
void raise_zero_costs(auto& definitions) {
    for (auto& definition : definitions) {
        // A cost of 0 becomes 1, and others stay as they are.
        definition.cost = std::max<u64>(definition.cost, 1);
    }
}

class Resolver {
public:
    // Holds a reference, so `tables` must outlive the resolver.
    explicit Resolver(const MergedTables& tables) : tables_(tables) {}

    /// The order of the steps, and of the checks in each, decides which of several errors is told.
    Loaded<Content> run() && {
        // The order also carries dependencies. Equipment names resources, battalions name
        // equipment, templates name battalions, deposits name resources, and `fuel` needs both the
        // resources and the rules. A step moved ahead of one it depends on would find an empty
        // catalogue or unread rules.
        for (const auto step : {&Resolver::resources, &Resolver::equipment, &Resolver::battalions,
                                &Resolver::constructions, &Resolver::templates, &Resolver::terrain,
                                &Resolver::deposits, &Resolver::eras, &Resolver::usable_template,
                                &Resolver::rules, &Resolver::fuel, &Resolver::scenario}) {
            if (const Loaded<> done = (this->*step)(); !done) {
                return std::unexpected(done.error());
            }
        }
        // Moves the content out, so a resolver can run just once; the `&&` on `run` makes callers
        // give it up.
        return std::move(content_);
    }

private:
    Loaded<> resources() {
        auto defs = entries<ResourceDef>("resources.toml", "resource");
        if (!defs) {
            return std::unexpected(defs.error());
        }
        content_.resources = IdList<ResourceId, ResourceDef>(std::move(*defs));
        return resource_ids_.check_unique(content_.resources);
    }

    Loaded<> equipment() {
        auto raws = entries<RawEquipment>("equipment.toml", "equipment");
        if (!raws) {
            return std::unexpected(raws.error());
        }
        // The ids have to be taken in while `raws` is still whole, as it is moved into
        // `resolve_amounts` below.
        if (auto unique = equipment_ids_.check_unique(*raws); !unique) {
            return unique;
        }
        raise_zero_costs(*raws);
        return resolve_amounts(std::move(*raws), equipment_ids_.kind(), &EquipmentDef::resources,
                               resource_ids_, content_.equipment);
    }

    Loaded<> battalions() {
        auto raws = entries<RawBattalion>("battalions.toml", "battalion");
        if (!raws) {
            return std::unexpected(raws.error());
        }
        if (auto unique = battalion_ids_.check_unique(*raws); !unique) {
            return unique;
        }
        return resolve_amounts(std::move(*raws), battalion_ids_.kind(), &BattalionDef::equipment,
                               equipment_ids_, content_.battalions);
    }

    Loaded<> constructions() {
        auto defs = entries<ConstructionDef>("constructions.toml", "construction");
        if (!defs) {
            return std::unexpected(defs.error());
        }
        raise_zero_costs(*defs);
        content_.constructions = IdList<ConstructionId, ConstructionDef>(std::move(*defs));
        // This catalogue is thrown away: no other definition names a construction, so just its
        // checks on count and ids matter.
        return Catalogue<ConstructionId>("construction").check_unique(content_.constructions);
    }

    Loaded<> templates() {
        auto raws = entries<RawTemplate>("templates.toml", "template");
        if (!raws) {
            return std::unexpected(raws.error());
        }
        Catalogue<TemplatePosition> ids("template");
        // In a game, each template also sums up the equipment that its battalions need.
        if (auto room = equipment_ids_.check_room(raws->size(), ids.kind()); !room) {
            return room;
        }
        const auto resolved =
            resolve_amounts(std::move(*raws), ids.kind(), &TemplateDef::battalions, battalion_ids_,
                            content_.templates);
        // Ids are checked last, so an unknown battalion is reported before a duplicate template id
        // or a lack of templates.
        return resolved ? ids.check_unique(content_.templates) : resolved;
    }

    Loaded<> terrain() {
        const auto defs = entries<TerrainDef>("terrain.toml", "terrain");
        if (!defs) {
            return std::unexpected(defs.error());
        }
        // Going through `TERRAIN_IDS` rather than the definitions puts each terrain at the
        // position of its `geo::Terrain`, whatever order the packs use. Definitions with other ids
        // are left out.
        for (const std::string_view id : TERRAIN_IDS) {
            const auto position = position_of(*defs, id, &TerrainDef::id);
            if (!position) {
                return invalid("terrain '", id, "' is not defined");
            }
            content_.terrain.push_back((*defs)[*position]);
        }
        return {};
    }

    Loaded<> deposits() {
        const auto raws = entries<RawDeposit>("deposits.toml", "deposit");
        if (!raws) {
            return std::unexpected(raws.error());
        }
        for (const RawDeposit& raw : *raws) {
            // The position is cast to `geo::Terrain` below, so `TERRAIN_IDS` must stay in the
            // order of that enumeration.
            const auto terrain = position_of(TERRAIN_IDS, raw.terrain);
            if (!terrain) {
                return invalid("deposit '", raw.id, "' has unknown terrain '", raw.terrain, "'");
            }
            const auto resource = resource_ids_.find(raw.resource);
            if (!resource) {
                return invalid("deposit '", raw.id, "' has unknown resource '", raw.resource, "'");
            }
            // Equal bounds are allowed.
            if (raw.min > raw.max) {
                return invalid("deposit '", raw.id, "' has min > max");
            }
            content_.deposits.push_back({raw.id, static_cast<geo::Terrain>(*terrain), *resource,
                                         raw.chance, raw.min, raw.max, raw.south});
        }
        return {};
    }

    Loaded<> eras() {
        auto defs = entries<EraDef>("eras.toml", "era");
        if (!defs) {
            return std::unexpected(defs.error());
        }
        content_.eras = std::move(*defs);
        // Stable, so eras with the same start keep their order from the merged packs.
        std::ranges::stable_sort(content_.eras, {}, &EraDef::start);
        return {};
    }

    Loaded<> usable_template() {
        for (const TemplateDef& def : content_.templates) {
            // `max` needs a list that is not empty. It has one amount for each battalion, and
            // `battalions` has already refused to go on without any. A single amount above 0 in a
            // single template is enough.
            if (std::ranges::max(def.battalions) > 0) {
                return {};
            }
        }
        return invalid("no usable division template");
    }

    Loaded<> rules() { return section("rules", content_.rules); }

    Loaded<> fuel() {
        const std::string& name = content_.rules.fuel_resource;
        // Rules that name no fuel resource are valid, and `content_.fuel` is then left unset.
        if (name.empty()) {
            return {};
        }
        content_.fuel = resource_ids_.find(name);
        if (!content_.fuel) {
            return invalid("fuel resource '", name, "' is not defined");
        }
        return {};
    }

    Loaded<> scenario() { return section("scenario", content_.scenario); }

    /// The records of a definition file; none if no pack has any.
    template <class T>
    Loaded<std::vector<T>> entries(std::string_view file, std::string_view key) const {
        std::vector<T> records;
        // A missing file or key gives an empty list, not an error. Whether that is acceptable is
        // up to the step: `check_unique` refuses it, while deposits and eras accept it.
        if (const Value* value = find(file, key)) {
            if (const Fit fit = read(*value, records); !fit) {
                return refuse_misfit(file, key, fit.error());
            }
        }
        return records;
    }

    Loaded<> section(std::string_view key, auto& record) const {
        const Value* value = find(MANIFEST_FILE, key);
        // Unlike a list of definitions, a section has to be present, even if all its fields have
        // defaults.
        if (!value) {
            return invalid(MANIFEST_FILE, " has no [", key, "] section");
        }
        if (const Fit fit = read(*value, record); !fit) {
            return refuse_misfit(MANIFEST_FILE, key, fit.error());
        }
        return {};
    }

    const Value* find(std::string_view file, std::string_view key) const {
        const auto table = tables_.find(file);
        if (table == tables_.end()) {
            return nullptr;
        }
        const auto value = table->second.find(key);
        return value != table->second.end() ? &value->second : nullptr;
    }

    static std::unexpected<ContentError> refuse_misfit(std::string_view file, std::string_view key,
                                                       const Misfit& misfit) {
        // `key` becomes the outermost part of the path, so the text reads like
        // `equipment['rifles'].cost: ...`. `under_key` returns an `unexpected`, hence the
        // `error()` to get at the misfit.
        return refuse(ContentError::Parse{std::string(file), misfit.under_key(key).error().text()});
    }

    const MergedTables& tables_;
    Content content_;
    Catalogue<ResourceId> resource_ids_{"resource"};
    Catalogue<EquipmentId> equipment_ids_{"equipment"};
    Catalogue<BattalionId> battalion_ids_{"battalion"};
};

} // namespace

Loaded<Content> resolve(const MergedTables& tables) {
    return Resolver(tables).run();
}

} // namespace sim::content
