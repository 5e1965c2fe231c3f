-- A team match: two teams, a minute and ten seconds of overtime on a
-- tie, and a capture zone to contest.
game.apply_settings({team_rule_count = 2, team_rule_seconds = 60, team_rule_overtime = 10})
function play_main()
  wait(0.5)
  game.capture_zone_create(0, -40, 0, 60)
end
