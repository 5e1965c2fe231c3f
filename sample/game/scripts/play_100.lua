-- Play 100.
function play_main()
  wait(1)
  game.spawn_ring_origin(1, 8)
end
