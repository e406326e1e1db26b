#pragma once

#include "content/definitions.hpp"
#include "content/error.hpp"
#include "content/pack_source.hpp"

#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace sim::content {

/// The game data of one game: its packs, merged, resolved and validated. Nothing changes it after
/// loading, so simulations share it.
///
/// There is at least one resource, equipment kind, battalion type, construction and template,
/// every dense list has its full length, and every `Terrain` has its definition.
struct Content {
    std::vector<PackInfo> packs; ///< in load order
    Scenario scenario;
    Rules rules;
    IdList<ResourceId, ResourceDef> resources;
    IdList<EquipmentId, EquipmentDef> equipment;
    IdList<BattalionId, BattalionDef> battalions;
    IdList<ConstructionId, ConstructionDef> constructions;
    std::vector<TemplateDef> templates;
    IdList<geo::Terrain, TerrainDef> terrain;
    std::vector<DepositRule> deposits;
    std::vector<EraDef> eras;       ///< ascending `start`
    std::optional<ResourceId> fuel; ///< what `rules.fuel_resource` names
    u64 fingerprint = 0;            ///< a save loads only on content with the same one

    /// Orders, merges, resolves and validates exactly these packs, or gives the first error met.
    /// Their order in `sources` decides only which of several errors that is.
    static std::expected<Content, ContentError> load(std::span<const PackSource> sources);

    /// The content of the base pack alone, loaded on first use and shared from then on.
    static std::shared_ptr<const Content> base();

    /// The position of the first template with this role.
    std::optional<std::size_t> template_for(TemplateRole role) const;

    /// The first construction with this effect.
    std::optional<ConstructionId> construction_for(ConstructionEffect effect) const;
};

} // namespace sim::content
