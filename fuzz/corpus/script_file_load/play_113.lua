-- Play 113.
function play_main()
  wait(1)
  game.spawn_ring_origin(14, 5)
end
