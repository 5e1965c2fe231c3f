-- Play 030.
function play_main()
  wait(1)
  game.spawn_ring_origin(31, 10)
end
