-- Play 015.
function play_main()
  wait(1)
  game.spawn_ring_origin(16, 11)
end
