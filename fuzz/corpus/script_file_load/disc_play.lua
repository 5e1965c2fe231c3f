-- The sample play: a round that ends when its time is up. After half
-- a second, two linked teleporter pads, a spawner of two droppers,
-- one entity at a point, one in each corner and a ring of eight
-- around the centre. Half a second later one of each of the kinds
-- below, a script zone, a direction marker to a spinner, a bonus
-- pickup, a wedge of drifters and a cross of script targets. Half a
-- second later one of each of the third group's kinds, a kind-43
-- pair below the middle and a ring spawner that releases rings of
-- four wanderers.
-- Each participant has its ring and a gunner companion that fires
-- with it; after half a second the ring pulses for three seconds.
-- From the start three props stand in the field: an emitter box that
-- blinks, an emitter cylinder lit after a second and a cross turned
-- by 45 degrees, attached to scripted entity 1 while one lives; and a
-- view object, placed and shown after a second. A second view object
-- follows the scripted entity and, half a second after it came, holds
-- its timer.
game.apply_settings({timed_rule = true, timed_rule_seconds = 3, companion = true,
                     companion_variant = 0, companion_level = 1})
props = {}
-- A scripted entity of three stages: it seeks a point, follows a path
-- and chases, each stage ending after three hits; and a script-driven
-- entity that drifts as its update handler says.
scripted_entity = {
  stage_count = 3,
  stages = {
    {strength = 3, seek = true, target = {30, 40, 0}, speed = 0.5, colour = {1, 0.4, 0.2, 1}, points = 100},
    {strength = 3, path = true, path_count = 3, path_points = {{-30, 40, 0}, {0, 20, 0}, {30, 40, 0}},
     speed = 0.5, colour = {0.4, 1, 0.2, 1}, points = 200},
    {strength = 3, chase = true, speed = 0.3, colour = {0.2, 0.4, 1, 1}, points = 300},
  },
  behaviour = {
    on_step = function(t) t.steps = (t.steps or 0) + 1 end,
    on_hit = function(t) end,
    on_stage = function(t) t.stage = (t.stage or 1) + 1 end,
    on_finish = function(t) scripted_finished = true end,
  },
}
script_entity = {radius = 6, uses_grid = true,
  handlers = {on_update = function(t) t.velocity = {0, 0.2, 0} end}}
function play_main()
  props.box = game.prop_create('emitter_box', 1, 0, 0, 0)
  game.prop_position(props.box, -30, 15, 0)
  game.prop_blink(props.box)
  props.cylinder = game.prop_create('emitter_cylinder', 1.5, 0, 0, 0, true, 2, 2.5, 4, 1)
  game.prop_position(props.cylinder, 30, 15, 0)
  game.prop_light(props.cylinder, true, 1)
  props.cross = game.prop_create('cross')
  game.prop_position(props.cross, 0, -30, 0)
  game.prop_rotation(props.cross, 0, 0, 45)
  game.prop_attach(props.cross, 1)
  props.view = game.view_create('view_tuned', 2, 1, 2, 3)
  game.view_point_1(props.view, 1, 2, 3)
  game.view_point_2(props.view, 4, 5, 6)
  game.view_point_3(props.view, 7, 8, 9)
  game.view_angles_1(props.view, 90, 0, 0)
  game.view_angles_2(props.view, 0, 180, 0)
  game.view_state_1(props.view)
  game.view_show(props.view, true, 1)
  wait(0.5)
  game.companion_run(3)
  local a = game.teleporter_create(24, 0, 0)
  local b = game.teleporter_create(-24, 0, 0)
  game.teleporter_link(a, b)
  game.teleporter_link(b, a)
  game.spawner_create_at(46, 0, 30, 0, 2, 1, 0.5)
  game.spawn_at(2, 10, 20, 0)
  game.spawn_at_corners(5)
  game.spawn_ring_at(3, 0, 0, 0, 30, 8)
  wait(0.5)
  game.spawn_at(16, -24, 22, 0)
  local kinds = {26, 5, 2, 10, 32, 19, 50, 30, 22}
  for i, kind in ipairs(kinds) do
    game.spawn_at(kind, -45 + 9 * i, -24, 0)
  end
  game.zone_create(36, 20, 0)
  game.marker_spawn(50, 40, -10, 0)
  game.pickup_spawn()
  game.formation_load('wedge')
  game.formation_spawn_drifters('wedge', 20, 10, 0, 5, 0, 0, 0)
  game.formation_spawn(4, 'cross', 0, 10, 0, 4, 4, 1)
  wait(0.5)
  local third = {6, 8, 12, 13, 17, 18, 27, 33, 34, 48}
  for i, kind in ipairs(third) do
    game.spawn_at(kind, -55 + 10 * i, 40, 0)
  end
  game.spawn_at(43, 0, -35, 0)
  game.ring_spawner_create(1, 4, 2)
  game.scripted_create(0, 40, 0, scripted_entity)
  game.script_entity_create(-40, 40, 0, script_entity)
  props.follower = game.view_create('view_plain')
  game.scripted_attach_to_view(props.follower)
  wait(0.5)
  game.scripted_timer_to_view(props.follower)
end
