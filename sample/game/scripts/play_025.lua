-- Play 025.
function play_main()
  wait(1)
  game.spawn_ring_origin(26, 5)
end
