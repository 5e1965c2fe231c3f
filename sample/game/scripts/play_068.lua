-- Play 068.
function play_main()
  wait(1)
  game.spawn_ring_origin(19, 8)
end
