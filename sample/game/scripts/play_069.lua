-- Play 069.
function play_main()
  wait(1)
  game.spawn_ring_origin(20, 9)
end
