-- Play 081.
function play_main()
  wait(1)
  game.spawn_ring_origin(32, 5)
end
