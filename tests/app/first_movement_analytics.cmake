# The player's first movement is reported once per installation: two matches of walking send
# "first_use_joystik" exactly once, and a later run on the same data folder sends it no more.
# -DBRAKKO=<binary> -DDATA=<fresh data folder>
file(REMOVE_RECURSE "${DATA}")
function(play matches)
  execute_process(
    COMMAND "${BRAKKO}" --headless --autoplay --matches ${matches} --seed 3 --data-dir "${DATA}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "brakko failed (${status}):\n${out}\n${err}")
  endif()
endfunction()
function(count_first_moves text result)
  string(REGEX MATCHALL "\"event\":\"first_use_joystik\"" hits "${text}")
  list(LENGTH hits n)
  set(${result} ${n} PARENT_SCOPE)
endfunction()

play(2)
file(READ "${DATA}/analytics.log" first)
count_first_moves("${first}" n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "two matches sent the first-movement event ${n} times, not once")
endif()

play(1)
file(READ "${DATA}/analytics.log" second)
string(LENGTH "${first}" kept)
string(FIND "${second}" "${first}" at)
if(at EQUAL 0)
  string(SUBSTRING "${second}" ${kept} -1 second)  # the log grew: only the new run's lines
endif()
count_first_moves("${second}" n)
if(NOT n EQUAL 0)
  message(FATAL_ERROR "a later run sent the first-movement event again (${n} times)")
endif()
message(STATUS "first movement reported once across matches and runs")
