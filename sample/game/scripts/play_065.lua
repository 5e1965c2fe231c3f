-- Play 065.
function play_main()
  wait(1)
  game.spawn_ring_origin(16, 5)
end
