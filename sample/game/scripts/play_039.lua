-- Play 039.
function play_main()
  wait(1)
  game.spawn_ring_origin(40, 11)
end
