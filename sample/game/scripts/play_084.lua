-- Play 084.
function play_main()
  wait(1)
  game.spawn_ring_origin(35, 8)
end
