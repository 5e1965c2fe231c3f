-- Play 047.
function play_main()
  wait(1)
  game.spawn_ring_origin(48, 11)
end
