-- Play 046.
function play_main()
  wait(1)
  game.spawn_ring_origin(47, 10)
end
