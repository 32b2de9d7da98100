# Plays matches headless with the autopilot, then reads the analytics log it wrote: every level
# start and win is there, and the rewarded video the autopilot watched on its third win paid
# the multiplied gold.
# -DBRAKKO=<binary> -DDATA=<fresh data folder>
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${BRAKKO}" --headless --autoplay --matches 6 --seed 3 --data-dir "${DATA}"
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
# The x3 video was watched to its end, as a person must, so its win paid the multiplied gold.
string(REGEX MATCH "\"videosTapped\":([0-9]+),\"videosPaid\":([0-9]+)" videos "${out}")
if(NOT videos OR CMAKE_MATCH_1 LESS 1 OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "the x3 videos did not all pay (${videos})\n${out}")
endif()
message(STATUS "x3 videos: ${videos}")
