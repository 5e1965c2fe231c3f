-- Play 044.
function play_main()
  wait(1)
  game.spawn_ring_origin(45, 8)
end
