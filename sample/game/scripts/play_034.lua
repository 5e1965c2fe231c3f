-- Play 034.
function play_main()
  wait(1)
  game.spawn_ring_origin(35, 6)
end
