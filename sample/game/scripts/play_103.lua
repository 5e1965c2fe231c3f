-- Play 103.
function play_main()
  wait(1)
  game.spawn_ring_origin(4, 11)
end
