-- Play 040.
function play_main()
  wait(1)
  game.spawn_ring_origin(41, 4)
end
