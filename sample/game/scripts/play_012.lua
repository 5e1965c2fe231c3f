-- Play 012.
function play_main()
  wait(1)
  game.spawn_ring_origin(13, 8)
end
