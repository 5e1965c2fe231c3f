-- Play 099.
function play_main()
  wait(1)
  game.spawn_ring_origin(50, 7)
end
