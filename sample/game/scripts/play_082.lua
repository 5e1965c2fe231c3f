-- Play 082.
function play_main()
  wait(1)
  game.spawn_ring_origin(33, 6)
end
