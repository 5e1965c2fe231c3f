-- Play 028.
function play_main()
  wait(1)
  game.spawn_ring_origin(29, 8)
end
