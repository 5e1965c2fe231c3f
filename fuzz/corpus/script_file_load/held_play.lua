-- The held play: the round is held at its start while the player
-- picks a consumable to take into it; then a ring of chasers and a
-- gravity ring.
game.apply_settings({timed_rule = true, timed_rule_seconds = 20})
function play_main()
  wait(0.5)
  game.spawn_ring_at(2, 0, 0, 0, 35, 6)
  game.spawn_at(5, 0, 20, 0)
end
