-- Play 096.
function play_main()
  wait(1)
  game.spawn_ring_origin(47, 4)
end
