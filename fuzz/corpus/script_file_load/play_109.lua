-- Play 109.
function play_main()
  wait(1)
  game.spawn_ring_origin(10, 9)
end
