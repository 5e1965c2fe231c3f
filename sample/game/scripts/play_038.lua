-- Play 038.
function play_main()
  wait(1)
  game.spawn_ring_origin(39, 10)
end
