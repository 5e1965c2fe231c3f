-- Play 106.
function play_main()
  wait(1)
  game.spawn_ring_origin(7, 6)
end
