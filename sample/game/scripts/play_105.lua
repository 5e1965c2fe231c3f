-- Play 105.
function play_main()
  wait(1)
  game.spawn_ring_origin(6, 5)
end
