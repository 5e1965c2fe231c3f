-- Play 089.
function play_main()
  wait(1)
  game.spawn_ring_origin(40, 5)
end
