-- Play 057.
function play_main()
  wait(1)
  game.spawn_ring_origin(8, 5)
end
