-- Play 058.
function play_main()
  wait(1)
  game.spawn_ring_origin(9, 6)
end
