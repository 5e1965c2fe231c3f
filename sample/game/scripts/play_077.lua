-- Play 077.
function play_main()
  wait(1)
  game.spawn_ring_origin(28, 9)
end
