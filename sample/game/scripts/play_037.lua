-- Play 037.
function play_main()
  wait(1)
  game.spawn_ring_origin(38, 9)
end
