-- Play 023.
function play_main()
  wait(1)
  game.spawn_ring_origin(24, 11)
end
