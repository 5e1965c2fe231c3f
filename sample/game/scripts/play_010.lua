-- Play 010.
function play_main()
  wait(1)
  game.spawn_ring_origin(11, 6)
end
