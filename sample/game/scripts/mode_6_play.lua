-- Mode 6: the round ends when the best count reaches its target or no
-- participant is left. The count is of the field's faces the
-- travellers have tinted.
game.apply_settings({best_rule = true, best_rule_target = 50})
function play_main()
  wait(1.5)
  for i = 1, 4 do
    game.spawn_placed(47)
  end
end
