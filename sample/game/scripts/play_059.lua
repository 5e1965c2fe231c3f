-- Play 059.
function play_main()
  wait(1)
  game.spawn_ring_origin(10, 7)
end
