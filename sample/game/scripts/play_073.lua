-- Play 073.
function play_main()
  wait(1)
  game.spawn_ring_origin(24, 5)
end
