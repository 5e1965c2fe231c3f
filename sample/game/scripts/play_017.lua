-- Play 017.
function play_main()
  wait(1)
  game.spawn_ring_origin(18, 5)
end
