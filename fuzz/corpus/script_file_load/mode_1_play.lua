-- Mode 1: no rule ends the round, and a dead participant respawns
-- whatever its lives. A ring of wanderers; the script calls time.
game.apply_settings({rule_kind = 1})
function play_main()
  wait(0.5)
  game.spawn_ring_at(1, 0, 0, 0, 40, 6)
  wait(4)
  game.apply_settings({timed_rule = true, timed_rule_seconds = 0})
end
