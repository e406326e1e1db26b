/*
 * Flattens a war event into a Dictionary that scripts can read. The visitor picks the branch for
 * the event's type, and that branch fills the one Dictionary returned at the end. The "kind" text
 * tells a script which other keys to expect, so texts and keys form a contract with the scripts.
 */
#include "methods/events.hpp"

#include "support/overloaded.hpp"

#include <variant>

namespace quorvel {

bindings::Dictionary event_dict(const sim::war::Event& event) {
    namespace war = sim::war;
    bindings::Dictionary dict;
    // std::visit needs a branch for every alternative of the variant, so an event type added
    // without one here fails to compile.
    std::visit(sim::Overloaded{
                   [&dict](const war::WarDeclared& declared) {
                       dict.set("kind", "war_declared");
                       dict.set("attacker", declared.attacker.value);
                       dict.set("defender", declared.defender.value);
                   },
                   [&dict](const war::Capitulated& capitulated) {
                       dict.set("kind", "capitulated");
                       dict.set("country", capitulated.country.value);
                       dict.set("winner", capitulated.winner.value);
                   },
                   [&dict](const war::DivisionDestroyed& destroyed) {
                       dict.set("kind", "division_destroyed");
                       dict.set("owner", destroyed.owner.value);
                       dict.set("number", destroyed.number);
                       dict.set("template", destroyed.template_);
                       dict.set("province", destroyed.province.value);
                   },
                   [&dict](const war::CommanderImproved& improved) {
                       dict.set("kind", "commander_improved");
                       dict.set("owner", improved.owner.value);
                       dict.set("name", improved.name);
                       // The cast hands scripts the skill as a plain number.
                       dict.set("skill", static_cast<sim::u8>(improved.skill));
                   },
               },
               event);
    return dict;
}

} // namespace quorvel
