-- Play 009.
function play_main()
  wait(1)
  game.spawn_ring_origin(10, 5)
end
