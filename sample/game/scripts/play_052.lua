-- Play 052.
function play_main()
  wait(1)
  game.spawn_ring_origin(3, 8)
end
