-- Play 091.
function play_main()
  wait(1)
  game.spawn_ring_origin(42, 7)
end
