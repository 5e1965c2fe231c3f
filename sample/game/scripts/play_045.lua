-- Play 045.
function play_main()
  wait(1)
  game.spawn_ring_origin(46, 9)
end
