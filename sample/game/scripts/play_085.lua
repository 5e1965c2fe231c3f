-- Play 085.
function play_main()
  wait(1)
  game.spawn_ring_origin(36, 9)
end
