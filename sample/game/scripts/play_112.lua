-- Play 112.
function play_main()
  wait(1)
  game.spawn_ring_origin(13, 4)
end
