-- Play 092.
function play_main()
  wait(1)
  game.spawn_ring_origin(43, 8)
end
