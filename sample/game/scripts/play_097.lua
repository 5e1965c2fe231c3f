-- Play 097.
function play_main()
  wait(1)
  game.spawn_ring_origin(48, 5)
end
