-- Mode 7: two teams; alone, the round ends when its time is up.
game.apply_settings({team_rule_count = 2, team_rule_seconds = 3, team_rule_overtime = 2})
function play_main()
  wait(0.5)
  game.spawn_at(2, 10, 20, 0)
end
