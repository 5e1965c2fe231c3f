-- Play 072.
function play_main()
  wait(1)
  game.spawn_ring_origin(23, 4)
end
