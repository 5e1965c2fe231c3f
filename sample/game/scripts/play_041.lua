-- Play 041.
function play_main()
  wait(1)
  game.spawn_ring_origin(42, 5)
end
