-- Play 032.
function play_main()
  wait(1)
  game.spawn_ring_origin(33, 4)
end
