-- The sample play: after half a second, one entity at a point, one in
-- each corner and a ring of eight around the centre.
function play_main()
  wait(0.5)
  game.spawn_at(2, 10, 20, 0)
  game.spawn_at_corners(5)
  game.spawn_ring_at(3, 0, 0, 0, 30, 8)
end
