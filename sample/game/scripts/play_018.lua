-- Play 018.
function play_main()
  wait(1)
  game.spawn_ring_origin(19, 6)
end
