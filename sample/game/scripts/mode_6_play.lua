-- Mode 6: the round ends when the best count reaches its target or no
-- participant is left.
game.apply_settings({best_rule = true, best_rule_target = 50})
function play_main()
  wait(0.5)
  game.spawn_ring_at(1, 0, 0, 0, 40, 6)
end
