/*
 * Checks that a world fits its map and content, and describes the first fault found. It first
 * compares list lengths and ids, then visits the records, with overloads of `inspect` chosen by
 * type that descend to the identifiers inside. All checks end in `require`, which keeps the first
 * complaint in `fault_`. Places are passed down along the way, to name the spot if a check fails.
 */
#include "game/consistency.hpp"

#include "support/text.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

namespace sim::save {
namespace {

/// A place in the save file, such as `state.divisions[7].owner`. It refers to the place it lies
/// in, so that the text costs nothing until it is needed; it must not outlive that place.
class Place {
public:
    explicit Place(std::string_view key) : key_(key) {}

    // The new place points to this one. In a chain such as `at / "stats" / "equipment"`, the
    // middle place is a temporary that lives to the end of the full expression, so pass such a
    // chain straight to a call and do not store it in a variable.
    Place operator/(std::string_view key) const { return {this, key, 0}; }
    Place operator[](std::size_t index) const { return {this, {}, index}; }

    std::string text() const {
        if (!outer_) {
            return std::string(key_);
        }
        // Writes the outer places first: `state`, then `.divisions`, then `[7]`, then `.owner`. An
        // empty key is what marks an index.
        return outer_->text() + (key_.empty() ? concat('[', index_, ']') : concat('.', key_));
    }

private:
    Place(const Place* outer, std::string_view key, std::size_t index)
        : outer_(outer), key_(key), index_(index) {}

    const Place* outer_ = nullptr;
    std::string_view key_; ///< empty for an element of a list
    std::size_t index_ = 0;
};

class Inspector {
public:
    Inspector(const geo::Geography& geo, const content::Content& content,
              const world::WorldState& world)
        : geo_(geo), content_(content), world_(world) {}

    std::optional<std::string> first_fault() && {
        // The next save would hold `null` there, and never load.
        require(Place("params.land_ratio"), std::isfinite(geo_.params.land_ratio),
                "is not a finite number");

        // These checks all run, even after a fault, so they may not rely on one another.
        // `inspect_all` does nothing once a fault is set, so the visits below start only if all of
        // them held.
        const Place at("state");
        require_length(at / "provinces", world_.provinces, geo_.provinces);
        require_length(at / "supply", world_.supply, geo_.provinces);
        require_length(at / "states", world_.states, geo_.states);
        require_positions(at / "countries");
        require_serials(at / "divisions", world_.divisions, world_.next_division);
        require_serials(at / "commanders", world_.commanders, world_.next_commander);
        require_serials(at / "armies", world_.armies, world_.next_army);

        // From here on, records can be looked up.
        inspect_all(at / "provinces", world_.provinces);
        inspect_all(at / "states", world_.states);
        inspect_all(at / "countries", world_.countries);
        inspect_all(at / "divisions", world_.divisions);
        inspect_all(at / "wars", world_.wars);
        inspect_all(at / "battles", world_.battles);
        inspect_all(at / "commanders", world_.commanders);
        inspect_all(at / "armies", world_.armies);
        return std::move(fault_);
    }

private:
    void inspect(const Place& at, const world::ProvinceState& province) {
        // A province may have no owner or no controller; just one that is given must exist.
        if (province.owner) {
            inspect(at / "owner", *province.owner);
        }
        if (province.controller) {
            inspect(at / "controller", *province.controller);
        }
    }

    void inspect(const Place& at, const economy::StateData& state) {
        require_length(at / "deposits", state.deposits, content_.resources);
    }

    void inspect(const Place& at, const world::Country& country) {
        inspect(at / "capital", country.capital);
        inspect(at / "economy", country.economy);
        inspect_all(at / "military" / "templates", country.military.templates);
    }

    void inspect(const Place& at, const economy::Economy& economy) {
        // These lists are indexed by resource or equipment identifier, so a length other than that
        // of the content would leave some identifiers without an element or some elements without
        // an identifier.
        require_length(at / "stockpile", economy.stockpile, content_.resources);
        require_length(at / "income", economy.income, content_.resources);
        require_length(at / "demand", economy.demand, content_.resources);
        require_length(at / "equipment", economy.equipment, content_.equipment);
        require_length(at / "lines", economy.lines, content_.equipment);
        inspect_all(at / "construction", economy.construction);
    }

    void inspect(const Place& at, const economy::ConstructionProject& project) {
        require_within(at / "kind", project.kind, content_.constructions, "construction");
        require_within(at / "state", project.state, geo_.states, "state");
    }

    void inspect(const Place& at, const military::Template& design) {
        require_length(at / "battalions", design.battalions, content_.battalions);
        require_length(at / "stats" / "equipment", design.stats.equipment, content_.equipment);
    }

    void inspect(const Place& at, const military::Division& division) {
        inspect(at / "owner", division.owner);
        inspect(at / "template", division.template_);
        inspect(at / "location", division.location);
        // A division at rest has no movement. One that moves must have somewhere left to go, and
        // each province on its path must exist.
        if (const auto& movement = division.movement) {
            require(at / "movement" / "path", !movement->path.empty(), "is empty");
            inspect_all(at / "movement" / "path", movement->path);
        }
        // Its army may be gone, but cannot be still to come.
        if (division.army) {
            // With `next_army` at 5, army 4 is accepted even if it no longer exists, while army 5
            // is refused.
            require_issued(at / "army", *division.army, world_.next_army);
        }
    }

    void inspect(const Place& at, const war::War& war) {
        inspect(at / "attacker", war.attacker);
        inspect(at / "defender", war.defender);
        require(at, war.attacker != war.defender, "is a war of a country with itself");
        // Ordering the pair makes direction irrelevant: a war of 3 against 1 and one of 1 against
        // 3 both give (1, 3), and the second is refused.
        const bool is_new = enemies_.emplace(std::minmax(war.attacker, war.defender)).second;
        require(at, is_new, "repeats an earlier war");
    }

    // Its divisions may be gone.
    void inspect(const Place& at, const war::Battle& battle) {
        inspect(at / "province", battle.province);
    }

    void inspect(const Place& at, const command::Commander& commander) {
        inspect(at / "owner", commander.owner);
        if (commander.army) {
            // The link is stored on both sides, and each side is checked from its own record. This
            // one catches a commander whose army is gone or is led by another; the check in the
            // overload for armies catches the reverse.
            const command::Army* army = world_.army(*commander.army);
            require(at / "army", army != nullptr && army->commander == commander.id,
                    "names no army that has this commander");
        }
    }

    void inspect(const Place& at, const command::Army& army) {
        inspect(at / "owner", army.owner);
        if (army.commander) {
            const command::Commander* commander = world_.commander(*army.commander);
            // The arguments are evaluated before `require` is called, so the null test has to
            // stand in the same condition as the access.
            require(at / "commander", commander != nullptr && commander->army == army.id,
                    "names no commander who leads this army");
            require(at / "commander", commander != nullptr && commander->owner == army.owner,
                    "names a commander of another country");
        }
    }

    void inspect(const Place& at, ProvinceId id) {
        require_within(at, id, geo_.provinces, "province");
    }

    void inspect(const Place& at, CountryId id) {
        require_within(at, id, world_.countries, "country");
    }

    void inspect_all(const Place& at, const auto& list) {
        for (std::size_t index = 0; const auto& element : list) {
            // Stops at the first fault, so later records are not looked at and cannot be reached
            // through a broken one.
            if (fault_) {
                return;
            }
            inspect(at[index++], element);
        }
    }

    /// This also bounds the number of countries by what an identifier can hold.
    void require_positions(const Place& at) {
        for (std::size_t index = 0; const world::Country& country : world_.countries) {
            // Ids have to run 0, 1, 2 and so on without gaps, as countries are addressed by
            // position.
            require(at[index] / "id", index_of(country.id) == index, "is not its position");
            ++index;
        }
    }

    void require_serials(const Place& at, const auto& records, u32 counter) {
        for (std::size_t index = 0; index < records.size(); ++index) {
            // Strictly ascending ids also rule out duplicates, while gaps are fine: 2, 5, 9 passes
            // and 2, 5, 5 fails at the third. The test for index 0 comes first, as there is no
            // record before it.
            require(at[index] / "id", index == 0 || records[index - 1].id < records[index].id,
                    "is not above the one before");
            // An id at or above the counter would be handed out a second time later on.
            require_issued(at[index] / "id", records[index].id, counter);
        }
    }

    void require_issued(const Place& at, auto serial, u32 counter) {
        require(at, serial.value < counter, "is ", serial.value,
                ", but the next to be handed out is ", counter);
    }

    void require_length(const Place& at, const auto& list, const auto& model) {
        require(at, list.size() == model.size(), "has length ", list.size(), " instead of ",
                model.size());
    }

    void require_within(const Place& at, auto id, const auto& list, std::string_view kind) {
        require(at, list.contains(id), "names ", kind, ' ', id.value, ", which does not exist");
    }

    void require(const Place& at, bool holds, const auto&... complaint) {
        // Keeps just the first complaint, so the order of the calls decides what is reported. The
        // text of the place is put together only here, which keeps passing checks cheap.
        if (!holds && !fault_) {
            fault_ = concat(at.text(), ' ', complaint...);
        }
    }

    // Held by reference, so all three must outlive the inspector.
    const geo::Geography& geo_;
    const content::Content& content_;
    const world::WorldState& world_;
    std::set<std::pair<CountryId, CountryId>> enemies_; ///< of the wars so far, the lower id first
    std::optional<std::string> fault_;
};

} // namespace

std::optional<std::string> find_inconsistency(const geo::Geography& geo,
                                              const content::Content& content,
                                              const world::WorldState& world) {
    // Gives no value if all checks hold. The inspector is used once, since `first_fault` moves its
    // result out.
    return Inspector(geo, content, world).first_fault();
}

} // namespace sim::save
