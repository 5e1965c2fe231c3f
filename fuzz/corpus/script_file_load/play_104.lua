-- Play 104.
function play_main()
  wait(1)
  game.spawn_ring_origin(5, 4)
end
