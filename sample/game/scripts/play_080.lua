-- Play 080.
function play_main()
  wait(1)
  game.spawn_ring_origin(31, 4)
end
