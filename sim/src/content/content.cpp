/*
 * Finds the first template with a given role or construction with a given effect, in list order,
 * or nothing when none matches.
 */
#include "content/content.hpp"

#include "support/search.hpp"

namespace sim::content {

std::optional<std::size_t> Content::template_for(TemplateRole role) const {
    return position_of(templates, role, &TemplateDef::role);
}

std::optional<ConstructionId> Content::construction_for(ConstructionEffect effect) const {
    return position_of(constructions, effect, &ConstructionDef::effect)
        .transform(ConstructionId::from<std::size_t>);
}

} // namespace sim::content
