-- Play 049.
function play_main()
  wait(1)
  game.spawn_ring_origin(50, 5)
end
