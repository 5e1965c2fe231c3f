-- Play 013.
function play_main()
  wait(1)
  game.spawn_ring_origin(14, 9)
end
