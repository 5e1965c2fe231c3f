-- Play 064.
function play_main()
  wait(1)
  game.spawn_ring_origin(15, 4)
end
