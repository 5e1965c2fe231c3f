-- Play 051.
function play_main()
  wait(1)
  game.spawn_ring_origin(2, 7)
end
