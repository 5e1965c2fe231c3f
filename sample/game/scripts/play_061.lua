-- Play 061.
function play_main()
  wait(1)
  game.spawn_ring_origin(12, 9)
end
