-- Play 087.
function play_main()
  wait(1)
  game.spawn_ring_origin(38, 11)
end
