-- The sample play: a round that ends when its time is up. After half
-- a second, two linked teleporter pads, a spawner of two droppers,
-- one entity at a point, one in each corner and a ring of eight
-- around the centre.
game.apply_settings({timed_rule = true, timed_rule_seconds = 3})
function play_main()
  wait(0.5)
  local a = game.teleporter_create(24, 0, 0)
  local b = game.teleporter_create(-24, 0, 0)
  game.teleporter_link(a, b)
  game.teleporter_link(b, a)
  game.spawner_create_at(46, 0, 30, 0, 2, 1, 0.5)
  game.spawn_at(2, 10, 20, 0)
  game.spawn_at_corners(5)
  game.spawn_ring_at(3, 0, 0, 0, 30, 8)
end
