-- Play 094.
function play_main()
  wait(1)
  game.spawn_ring_origin(45, 10)
end
