-- Play 008.
function play_main()
  wait(1)
  game.spawn_ring_origin(9, 4)
end
