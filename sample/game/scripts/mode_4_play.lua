-- Mode 4: the round ends when the objective is done (the scripted
-- entity finished) or no participant is left.
game.apply_settings({objective_rule = true, objective_rule_seconds = 3, objective_rule_count = 1})
function play_main()
  wait(0.5)
  game.scripted_create(0, 40, 0, {stage_count = 1, stages = {{strength = 3, chase = true, speed = 0.3,
    colour = {1, 0.4, 0.2, 1}, points = 100}}})
end
