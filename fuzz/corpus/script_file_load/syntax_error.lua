-- Does not compile.
function play_main(
  wait(1)
end
