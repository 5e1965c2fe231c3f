-- Mode 2: the round ends when its time is up.
game.apply_settings({timed_rule = true, timed_rule_seconds = 3, timed_rule_count = 4})
function play_main()
  wait(0.5)
  game.spawn_at(2, 10, 20, 0)
end
