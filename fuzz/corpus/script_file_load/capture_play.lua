-- A contested play: a capture zone with two capture circles and a
-- linked pair of teleporter pads, then one of each of the swarm,
-- fuse, bouncer, seeker, alert, charge dropper and turn-and-travel
-- kinds and a burst. The zone calls on_zone_decided with its index
-- while it is decided.
decided = -1
function on_zone_decided(index)
  decided = index
end
function play_main()
  wait(0.5)
  game.capture_zone_create(0, -40, 0, 60)
  game.capture_circle_create()
  game.capture_circle_create()
  local a = game.teleporter_create(24, 0, 0)
  local b = game.teleporter_create(-24, 0, 0)
  game.teleporter_link(a, b)
  game.teleporter_link(b, a)
  local kinds = {11, 23, 24, 7, 20, 39, 47}
  for i, kind in ipairs(kinds) do
    game.spawn_at(kind, -40 + 10 * i, 40, 0)
  end
  game.spawn_cluster(1, 0, 20, 0, 4, 4, 30, 0, 0)
end
