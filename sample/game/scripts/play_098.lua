-- Play 098.
function play_main()
  wait(1)
  game.spawn_ring_origin(49, 6)
end
