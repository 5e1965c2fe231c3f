-- Play 007.
function play_main()
  wait(1)
  game.spawn_ring_origin(8, 11)
end
