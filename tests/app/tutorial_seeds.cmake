# A new player's first match on many fresh profiles: the tutorial is won every time (its bots
# cannot kill, so the countdown and the match itself are safe).
# -DBRAKKO=<binary> -DDATA=<scratch folder> -DSEEDS=<how many>
foreach(seed RANGE 1 ${SEEDS})
  file(REMOVE_RECURSE "${DATA}/${seed}")
  execute_process(
    COMMAND "${BRAKKO}" --headless --autoplay --matches 1 --seed ${seed} --data-dir "${DATA}/${seed}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: brakko failed (${status}):\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "match 1: Tutorial 1 [^\n]*, Win,")
    message(FATAL_ERROR "seed ${seed}: the first match is not a won tutorial:\n${out}")
  endif()
endforeach()
message(STATUS "the tutorial was won on ${SEEDS} fresh profiles")
