-- Play 111.
function play_main()
  wait(1)
  game.spawn_ring_origin(12, 11)
end
