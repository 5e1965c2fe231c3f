-- Play 004.
function play_main()
  wait(1)
  game.spawn_ring_origin(5, 8)
end
