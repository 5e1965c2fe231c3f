-- The named spawner's play: after half a second the play's named
-- spawner places a spawner of four wanderers and one of three
-- droppers, and a ring spawner releases rings of four swerving
-- seekers.
game.apply_settings({timed_rule = true, timed_rule_seconds = 20})
function play_main()
  wait(0.5)
  game.named_spawn(1, 4)
  game.named_spawn(46, 3)
  game.ring_spawner_create(3, 4, 3)
end
