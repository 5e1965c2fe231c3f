-- Play 086.
function play_main()
  wait(1)
  game.spawn_ring_origin(37, 10)
end
