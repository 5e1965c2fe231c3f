-- Play 095.
function play_main()
  wait(1)
  game.spawn_ring_origin(46, 11)
end
