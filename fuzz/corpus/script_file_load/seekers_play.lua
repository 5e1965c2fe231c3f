-- The seekers and drifters: after half a second one of each of the
-- wanderer, swerving seeker, splitting chaser, drifting seeker, spiral
-- orbiter, spiked seeker, shielded ring, shard and timed dart.
game.apply_settings({timed_rule = true, timed_rule_seconds = 20})
function play_main()
  wait(0.5)
  local kinds = {1, 3, 4, 14, 15, 21, 25, 35, 38}
  for i, kind in ipairs(kinds) do
    game.spawn_at(kind, -50 + 10 * i, 30, 0)
  end
end
