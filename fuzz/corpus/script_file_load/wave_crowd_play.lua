-- Hit waves among a crowd: a ring of wanderers and one of spiked
-- seekers about the centre, with the kinds whose ends make waves in
-- it: the tethered pair, the gravity ring and the charges.
game.apply_settings({timed_rule = true, timed_rule_seconds = 20})
function play_main()
  wait(0.5)
  game.spawn_ring_at(1, 0, 0, 0, 40, 8)
  game.spawn_ring_at(21, 0, 0, 0, 25, 6)
  game.spawn_at(16, -10, 0, 0)
  game.spawn_at(5, 10, 0, 0)
  game.spawn_at(36, 0, 10, 0)
  game.spawn_at(36, 0, -10, 0)
end
