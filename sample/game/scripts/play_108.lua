-- Play 108.
function play_main()
  wait(1)
  game.spawn_ring_origin(9, 8)
end
