-- The guards: after half a second a replicator pair, two clingers,
-- two stun seekers and a splitter in the line of fire (a shot splits
-- it into fragments), then a ring of wanderers for them to guard.
game.apply_settings({timed_rule = true, timed_rule_seconds = 20})
function play_main()
  wait(0.5)
  game.spawn_at(9, 0, 25, 0)
  game.spawn_at(44, -25, 0, 0)
  game.spawn_at(44, 25, 0, 0)
  game.spawn_at(45, 0, -25, 0)
  game.spawn_at(45, 20, -20, 0)
  game.spawn_at(30, 30, 0, 0)
  wait(1)
  game.spawn_ring_at(1, 0, 0, 0, 35, 6)
end
