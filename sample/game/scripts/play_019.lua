-- Play 019.
function play_main()
  wait(1)
  game.spawn_ring_origin(20, 7)
end
