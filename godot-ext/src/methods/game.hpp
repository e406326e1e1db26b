#pragma once

// The engine class: one game, and the 46 methods through which the engine's scripts drive it.
// Each method narrows its arguments, asks the game and converts the answer into engine values.
// Const methods only read the game and share the object; the others take it to themselves.
//
// Beside bindings/values.hpp, the method files share: narrow.hpp (an engine int as an identifier
// or a number, keeping its low bits; the sign test where a method has one; -1 for none),
// packed.hpp (`packed_i64`), battalions.hpp (`battalion_counts`), events.hpp (`event_dict`),
// map_params.hpp (the map parameters of every new game) and map_point.hpp (`engine_point`, a map
// position as a `Vector2`).

#include "bindings/values.hpp"
#include "game/simulation.hpp"

#include <cstdint>

namespace quorvel {

using bindings::Array;
using bindings::Dictionary;
using bindings::Image;
using bindings::PackedInt32Array;
using bindings::PackedInt64Array;
using bindings::PackedVector2Array;
using bindings::String;
using bindings::Vector2;
using bindings::Vector2i;
using bindings::Vector3;

class QuorvelGame {
public:
    static constexpr const char* CLASS_NAME = "QuorvelGame";
    static constexpr const char* PARENT = "Node";

    /// The default game: the base content and the default map parameters.
    QuorvelGame();

    // Content, new games, saving and loading.
    String load_content(const Array& packs, std::int64_t seed);
    void new_game(std::int64_t seed);
    Dictionary content_info() const;
    String save_game(const String& path) const;
    String load_game(const String& path);

    // Map images and map modes.
    Vector2i map_size() const;
    Image province_map_image() const;
    Image elevation_image() const;
    Array info_images(std::int64_t mode, std::int64_t selected, std::int64_t player) const;
    std::int64_t province_at(std::int64_t x, std::int64_t y) const;
    Vector2 province_center(std::int64_t id) const;

    // Labels, unit stacks, markers and capitals.
    Array country_labels() const;
    Array capitals() const;
    Array unit_stacks(bool per_state) const;
    PackedVector2Array battle_markers() const;

    // Time.
    Dictionary advance(double delta, bool paused, std::int64_t speed, std::int64_t player);
    PackedInt32Array date() const;

    // Provinces, states, countries and economies.
    std::int64_t country_count() const;
    Dictionary province_info(std::int64_t id) const;
    Dictionary state_info(std::int64_t id) const;
    Dictionary country_info(std::int64_t id) const;
    bool at_war(std::int64_t a, std::int64_t b) const;
    Dictionary economy_info(std::int64_t id) const;
    String can_build(std::int64_t country, std::int64_t state, std::int64_t kind) const;

    // Military information.
    Dictionary army_info(std::int64_t id) const;
    Dictionary template_preview(const PackedInt32Array& battalions) const;
    Dictionary division_info(std::int64_t id) const;
    Array armies_info(std::int64_t country) const;
    Array commanders_info(std::int64_t country) const;
    PackedInt64Array unassigned_divisions(std::int64_t country) const;
    bool division_exists(std::int64_t id) const;

    // The player's orders: each only queues, and the next `advance` applies them.
    void create_army(std::int64_t country);
    void disband_army(std::int64_t country, std::int64_t army);
    void assign_to_army(std::int64_t country, std::int64_t army, const PackedInt64Array& ids);
    void assign_commander(std::int64_t country, std::int64_t army, std::int64_t commander);
    // NOLINTNEXTLINE(readability-identifier-naming): a keyword takes a trailing underscore
    void set_player(std::int64_t new_, std::int64_t old);
    void declare_war(std::int64_t country, std::int64_t target);
    void annex(std::int64_t province, std::int64_t country);
    void set_production(std::int64_t country, std::int64_t equipment, std::int64_t factories);
    void queue_construction(std::int64_t country, std::int64_t state, std::int64_t kind);
    void cancel_construction(std::int64_t country, std::int64_t index);
    // NOLINTNEXTLINE(readability-identifier-naming): a keyword takes a trailing underscore
    void recruit(std::int64_t country, std::int64_t template_, std::int64_t province);
    void add_template(std::int64_t country, const String& name, const PackedInt32Array& battalions);
    Dictionary move_divisions(std::int64_t country, const PackedInt64Array& ids,
                              std::int64_t target);
    void stop_divisions(std::int64_t country, const PackedInt64Array& ids);

    // The demo scenario.
    Array demo_war(std::int64_t player);

private:
    /// Puts a complete new game in place of the current one, which is dropped with its orders.
    void replace_game(sim::sim::Simulation game);

    sim::sim::Simulation game_;
    double hour_accumulator_ = 0; ///< game hours taken from real time and not yet simulated
};

} // namespace quorvel
