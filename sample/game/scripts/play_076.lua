-- Play 076.
function play_main()
  wait(1)
  game.spawn_ring_origin(27, 8)
end
