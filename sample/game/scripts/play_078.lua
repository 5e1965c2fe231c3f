-- Play 078.
function play_main()
  wait(1)
  game.spawn_ring_origin(29, 10)
end
