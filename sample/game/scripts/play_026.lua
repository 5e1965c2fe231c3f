-- Play 026.
function play_main()
  wait(1)
  game.spawn_ring_origin(27, 6)
end
