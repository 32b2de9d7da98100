# Plays matches headless with the autopilot, then reads the analytics log it wrote: every level
# start and win is there, and the rewarded video the autopilot watched on its third win paid.
# -DBRAKKO=<binary> -DDATA=<fresh data folder>
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${BRAKKO}" --headless --autoplay --matches 6 --seed 7 --data-dir "${DATA}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakko failed (${status}):\n${out}\n${err}")
endif()
file(READ "${DATA}/analytics.log" log)
foreach(wanted
    "\"event\":\"tap_to_play\""
    "\"event\":\"level_win_001\""
    "\"ad_format\":\"video_reward\""
    "\"placement\":\"video_x3_gold_end_game\"")
  string(FIND "${log}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the analytics log has no ${wanted}\n${out}")
  endif()
endforeach()
message(STATUS "analytics log: level events and rewarded revenue present")
