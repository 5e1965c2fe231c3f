-- Play 021.
function play_main()
  wait(1)
  game.spawn_ring_origin(22, 9)
end
