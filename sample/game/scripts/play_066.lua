-- Play 066.
function play_main()
  wait(1)
  game.spawn_ring_origin(17, 6)
end
