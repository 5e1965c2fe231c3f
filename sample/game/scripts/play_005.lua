-- Play 005.
function play_main()
  wait(1)
  game.spawn_ring_origin(6, 9)
end
