-- Play 070.
function play_main()
  wait(1)
  game.spawn_ring_origin(21, 10)
end
