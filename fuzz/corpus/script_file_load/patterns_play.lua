-- Spawns from the sample's patterns and shows message elements; no
-- rule ends the round, so the script calls time. A vee of wanderers,
-- a square of bursts moving right, then a message with the bonus
-- time's text and a plain one.
game.apply_settings({rule_kind = 3})
function play_main()
  game.pattern_load('vee')
  game.pattern_load('square')
  wait(0.5)
  game.pattern_spawn_kind(1, 'vee', 0, 30, 0, 8, 0, 0)
  game.pattern_spawn('square', 0, -30, 0, 6, 1, 0, 0)
  game.show_message('PLAY_BONUS_TIME', 2)
  game.show_message_plain('PLAY_BONUS_TIME', 1)
  game.update_message_elements()
  wait(4)
  game.apply_settings({timed_rule = true, timed_rule_seconds = 0})
end
