-- Play 102.
function play_main()
  wait(1)
  game.spawn_ring_origin(3, 10)
end
