-- Play 063.
function play_main()
  wait(1)
  game.spawn_ring_origin(14, 11)
end
