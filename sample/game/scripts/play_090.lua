-- Play 090.
function play_main()
  wait(1)
  game.spawn_ring_origin(41, 6)
end
