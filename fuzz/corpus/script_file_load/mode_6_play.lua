-- Mode 6: the round ends when the best count reaches its target or no
-- participant is left. The count is of the field's faces the
-- travellers have tinted.
game.apply_settings({best_rule = true, best_rule_target = 50})
function play_main()
  wait(1.5)
  -- Two on each end of the capsule: one end has fewer faces than the
  -- target.
  game.spawn_at(47, 4, 0, 14)
  game.spawn_at(47, -4, 0, 14)
  game.spawn_at(47, 0, 4, -14)
  game.spawn_at(47, 0, -4, -14)
end
