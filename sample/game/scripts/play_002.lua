-- Play 002.
function play_main()
  wait(1)
  game.spawn_ring_origin(3, 6)
end
