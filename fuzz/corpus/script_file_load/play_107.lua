-- Play 107.
function play_main()
  wait(1)
  game.spawn_ring_origin(8, 7)
end
