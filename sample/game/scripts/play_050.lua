-- Play 050.
function play_main()
  wait(1)
  game.spawn_ring_origin(1, 6)
end
