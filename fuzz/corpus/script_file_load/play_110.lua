-- Play 110.
function play_main()
  wait(1)
  game.spawn_ring_origin(11, 10)
end
