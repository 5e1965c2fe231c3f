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
game.apply_settings({timed_rule = true, timed_rule_seconds = 3, companion = true,
                     companion_variant = 0, companion_level = 1})
function play_main()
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
end
