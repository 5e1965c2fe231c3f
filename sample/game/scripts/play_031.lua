-- Play 031.
function play_main()
  wait(1)
  game.spawn_ring_origin(32, 11)
end
