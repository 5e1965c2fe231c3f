-- Play 033.
function play_main()
  wait(1)
  game.spawn_ring_origin(34, 5)
end
