// The entry point that the engine calls when it loads the library, and the table of the methods
// of `QuorvelGame`, in the order in which the engine lists them.

#include "bindings/class.hpp"
#include "bindings/engine.hpp"
#include "bindings/method.hpp"
#include "bindings/report.hpp"
#include "methods/game.hpp"

#include <array>

namespace quorvel {

namespace {

using bindings::method;

// The rows have static storage, so a pointer to one stays valid as the `method_data` that the call
// functions cast back to a `MethodEntry`. The strings after the method's name are its parameter
// names. Their number is checked at compile time but their order is not: in `can_build`,
// "country", "state" and "kind" have to follow the order of the C++ parameters.
constexpr auto METHODS = std::to_array({
    method<&QuorvelGame::load_content>("load_content", "packs", "seed"),
    method<&QuorvelGame::new_game>("new_game", "seed"),
    method<&QuorvelGame::content_info>("content_info"),
    method<&QuorvelGame::save_game>("save_game", "path"),
    method<&QuorvelGame::load_game>("load_game", "path"),
    method<&QuorvelGame::map_size>("map_size"),
    method<&QuorvelGame::province_map_image>("province_map_image"),
    method<&QuorvelGame::elevation_image>("elevation_image"),
    method<&QuorvelGame::info_images>("info_images", "mode", "selected", "player"),
    method<&QuorvelGame::province_at>("province_at", "x", "y"),
    method<&QuorvelGame::country_labels>("country_labels"),
    method<&QuorvelGame::capitals>("capitals"),
    method<&QuorvelGame::province_center>("province_center", "id"),
    method<&QuorvelGame::advance>("advance", "delta", "paused", "speed", "player"),
    method<&QuorvelGame::date>("date"),
    method<&QuorvelGame::country_count>("country_count"),
    method<&QuorvelGame::province_info>("province_info", "id"),
    method<&QuorvelGame::state_info>("state_info", "id"),
    method<&QuorvelGame::country_info>("country_info", "id"),
    method<&QuorvelGame::at_war>("at_war", "a", "b"),
    method<&QuorvelGame::economy_info>("economy_info", "id"),
    method<&QuorvelGame::can_build>("can_build", "country", "state", "kind"),
    method<&QuorvelGame::army_info>("army_info", "id"),
    method<&QuorvelGame::template_preview>("template_preview", "battalions"),
    method<&QuorvelGame::unit_stacks>("unit_stacks", "per_state"),
    method<&QuorvelGame::battle_markers>("battle_markers"),
    method<&QuorvelGame::division_info>("division_info", "id"),
    method<&QuorvelGame::armies_info>("armies_info", "country"),
    method<&QuorvelGame::commanders_info>("commanders_info", "country"),
    method<&QuorvelGame::unassigned_divisions>("unassigned_divisions", "country"),
    method<&QuorvelGame::create_army>("create_army", "country"),
    method<&QuorvelGame::disband_army>("disband_army", "country", "army"),
    method<&QuorvelGame::assign_to_army>("assign_to_army", "country", "army", "ids"),
    method<&QuorvelGame::assign_commander>("assign_commander", "country", "army", "commander"),
    method<&QuorvelGame::division_exists>("division_exists", "id"),
    method<&QuorvelGame::set_player>("set_player", "new", "old"),
    method<&QuorvelGame::declare_war>("declare_war", "country", "target"),
    method<&QuorvelGame::annex>("annex", "province", "country"),
    method<&QuorvelGame::set_production>("set_production", "country", "equipment", "factories"),
    method<&QuorvelGame::queue_construction>("queue_construction", "country", "state", "kind"),
    method<&QuorvelGame::cancel_construction>("cancel_construction", "country", "index"),
    method<&QuorvelGame::recruit>("recruit", "country", "template", "province"),
    method<&QuorvelGame::add_template>("add_template", "country", "name", "battalions"),
    method<&QuorvelGame::move_divisions>("move_divisions", "country", "ids", "target"),
    method<&QuorvelGame::stop_divisions>("stop_divisions", "country", "ids"),
    method<&QuorvelGame::demo_war>("demo_war", "player"),
});
// Adding or removing a row means changing this number too, or the build stops.
static_assert(METHODS.size() == 46);

// The engine runs both callbacks once per initialisation level, and in the editor another level
// follows Scene. Without this test the class would be registered again there.
bool is_scene(bindings::c::Level level) {
    return level == bindings::c::Level::Scene;
}

// Called by the engine through a plain function pointer, so no exception may leave it; `noexcept`
// would end the process if one did.
void initialize(void* /*userdata*/, bindings::c::Level level) noexcept {
    if (!is_scene(level)) {
        return;
    }
    try {
        // The lookup has to come before the registration, which works with engine values and so
        // needs the functions that the Scene level provides.
        if (bindings::load_scene_level()) {
            bindings::register_class<QuorvelGame>(METHODS);
        } else {
            // By now `extension_entry` has already answered 1, so a failure can only be reported:
            // the library stays loaded, but the engine does not know the class.
            bindings::report_error("QuorvelGame is not registered: the engine lacks a function");
        }
    } catch (...) {
        bindings::report_current_exception(QuorvelGame::CLASS_NAME);
    }
}

void deinitialize(void* /*userdata*/, bindings::c::Level level) noexcept {
    // When `scene_level` is false, the functions that engine values depend on are not in the
    // table, so the function leaves before touching the class.
    if (!is_scene(level) || !bindings::engine().scene_level) {
        return;
    }
    try {
        bindings::unregister_class(QuorvelGame::CLASS_NAME);
    } catch (...) {
        bindings::report_current_exception(QuorvelGame::CLASS_NAME);
    }
    // Comes last because unregistering still needs the table, and stands outside the try block so
    // that it also runs after a failed unregistration. No engine value may be made or destroyed
    // after it.
    bindings::unload_scene_level();
}

} // namespace

} // namespace quorvel

// C linkage and default visibility let the engine find this function by its plain name, which has
// to match the entry symbol in the extension's configuration file.
extern "C" [[gnu::visibility("default")]] quorvel::bindings::c::Flag
extension_entry(quorvel::bindings::c::GetProc get_proc, void* library,
                quorvel::bindings::c::Init* init) noexcept {
    // `init` is tested before `connect` runs, so a null pointer leaves the table untouched.
    // Returning 0 tells the engine that loading failed, and `*init` has not been written in that
    // case.
    if (init == nullptr || !quorvel::bindings::connect(get_proc, library)) {
        return 0;
    }
    *init = {.minimum_level = quorvel::bindings::c::Level::Scene,
             .userdata = nullptr,
             .initialize = &quorvel::initialize,
             .deinitialize = &quorvel::deinitialize};
    // Success means only that the interface functions were found and the callbacks handed over.
    // The class appears later, when the engine calls `initialize` for the Scene level.
    return 1;
}
