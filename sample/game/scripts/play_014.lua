-- Play 014.
function play_main()
  wait(1)
  game.spawn_ring_origin(15, 10)
end
