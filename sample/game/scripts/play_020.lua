-- Play 020.
function play_main()
  wait(1)
  game.spawn_ring_origin(21, 8)
end
