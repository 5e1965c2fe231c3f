-- Mode 5: each participant has a limited number of shots; the count
-- target is met from the start, so the round ends once a shot is in
-- flight.
game.apply_settings({count_rule = true, count_rule_target = 0, shot_limit = 20})
function play_main()
  wait(0.5)
  game.spawn_at(2, 10, 20, 0)
end
