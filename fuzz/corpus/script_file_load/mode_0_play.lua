-- Mode 0: the round ends once no participant, free respawn or life is
-- left. A ring of wanderers hunts the participants.
game.apply_settings({rule_kind = 0})
function play_main()
  wait(0.5)
  game.spawn_ring_at(1, 0, 0, 0, 40, 6)
end
