-- Play 074.
function play_main()
  wait(1)
  game.spawn_ring_origin(25, 6)
end
