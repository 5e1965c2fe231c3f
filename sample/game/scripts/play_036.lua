-- Play 036.
function play_main()
  wait(1)
  game.spawn_ring_origin(37, 8)
end
