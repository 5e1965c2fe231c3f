-- Fails while it runs: the binding refuses a kind that is no number.
game.spawn_at({}, 1, 2, 3)
