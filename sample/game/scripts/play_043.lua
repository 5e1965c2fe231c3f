-- Play 043.
function play_main()
  wait(1)
  game.spawn_ring_origin(44, 7)
end
