-- Play 053.
function play_main()
  wait(1)
  game.spawn_ring_origin(4, 9)
end
