#include "script/bindings/context_bindings.h"
#include "script/bindings/kind_bindings.h"
#include "script/bindings/object_bindings.h"
#include "script/bindings/spawn_bindings.h"
#include "script/constants.h"
#include "script/host/script_host.h"
#include "script/host/script_libraries.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// Every binding under its script-visible name, fields of the library table.
constexpr luaL_Reg kGameBindings[] = {
    {"spawn_placed", bind_spawn_entity_placed},
    {"spawn_placed_alt", bind_spawn_entity_placed_alt},
    {"spawn_at", bind_spawn_entity_at},
    {"spawn_at_corners", bind_spawn_entity_at_corners},
    {"spawn_at_corner", bind_spawn_entity_at_corner},
    {"spawn_ring_around_target", bind_spawn_ring_around_target},
    {"spawn_edge_row", bind_spawn_edge_row},
    {"spawn_line", bind_spawn_entity_line},
    {"spawn_line_facing", bind_spawn_entity_line_facing},
    {"spawn_ring_centre", bind_spawn_ring_centre},
    {"spawn_ring_upright", bind_spawn_ring_upright},
    {"spawn_ring_origin", bind_spawn_ring_origin},
    {"spawn_ring_inclined", bind_spawn_ring_inclined},
    {"spawn_ring_rotated", bind_spawn_ring_rotated},
    {"spawn_ring_at_depth", bind_spawn_ring_at_depth},
    {"spawn_ring_at_depth_turned", bind_spawn_ring_at_depth_turned},
    {"spawn_edge_row_facing", bind_spawn_edge_row_facing},
    {"spawn_scatter", bind_spawn_entity_scatter},
    {"spawn_cluster", bind_spawn_cluster},
    {"spawn_scatter_at_object", bind_spawn_scatter_at_object},
    {"spawn_ring_at_object", bind_spawn_ring_at_object},
    {"spawn_ring_at_origin", bind_spawn_ring_at_origin},
    {"spawn_ring_at", bind_spawn_ring_at},
    {"far_corner", bind_get_far_corner},
    {"apply_settings", bind_apply_game_settings},
    {"spawner_create", bind_spawner_create},
    {"spawner_create_at", bind_spawner_create_at},
    {"ring_spawner_create", bind_ring_spawner_create},
    {"ring_spawner_create_at_object", bind_ring_spawner_create_at_object},
    {"teleporter_create", bind_teleporter_create},
    {"teleporter_link", bind_teleporter_link},
    {"capture_zone_create", bind_capture_zone_create},
    {"capture_zone_ratio", bind_capture_zone_ratio},
    {"capture_circle_create", bind_capture_circle_create},
    {"focus_event", bind_focus_event_start},
    {"zone_create", bind_zone_create},
    {"zone_create_placed", bind_zone_create_placed},
    {"marker_spawn", bind_marker_spawn},
    {"pickup_spawn", bind_pickup_spawn},
    {"companion_run", bind_companion_run},
    {"companion_ability", bind_companion_ability},
    {"drifters_reset", bind_drifters_reset},
    {"drifters_mark", bind_drifters_mark},
    {"drifters_unmark", bind_drifters_unmark},
    {"formation_load", bind_formation_image_load},
    {"formation_points", bind_formation_point_count},
    {"formation_spawn", bind_formation_spawn_type68},
    {"formation_spawn_drifters", bind_formation_spawn_type80},
    {nullptr, nullptr},
};

constexpr ScriptLibraryDescriptor kGameLibrary = {sk::kGameLibrary, game_library_open};

}  // namespace

int game_library_open(lua_State* L) {
  luaL_register(L, sk::kGameLibrary, kGameBindings);
  return 1;
}

int open_game_library(ScriptHost* host) {
  script_open_library(host, &kGameLibrary);
  return 0;
}

}  // namespace vantor
