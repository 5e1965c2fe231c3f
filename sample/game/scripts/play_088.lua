-- Play 088.
function play_main()
  wait(1)
  game.spawn_ring_origin(39, 4)
end
