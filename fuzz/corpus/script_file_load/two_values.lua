-- A chunk that returns two values; a run keeps the first.
return 7, 'second'
