-- Play 093.
function play_main()
  wait(1)
  game.spawn_ring_origin(44, 9)
end
