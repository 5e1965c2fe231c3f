-- Play 029.
function play_main()
  wait(1)
  game.spawn_ring_origin(30, 9)
end
