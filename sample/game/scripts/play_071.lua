-- Play 071.
function play_main()
  wait(1)
  game.spawn_ring_origin(22, 11)
end
