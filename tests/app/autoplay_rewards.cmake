# Plays matches headless with the autopilot and reads the summary: the free spin was taken, a
# reached track item was granted, keys never piled up past three (the chest room took them, each
# room opening a chest per key; a third key won in the last match waits for its room), both reminders are pending, and a real hat is worn.
# -DBRAKKO=<binary> -DDATA=<fresh data folder> -DMATCHES=<count>
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${BRAKKO}" --headless --autoplay --matches ${MATCHES} --seed 5 --data-dir "${DATA}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakko failed (${status}):\n${out}\n${err}")
endif()
foreach(field itemsGranted chestsOpened spins remindersPending profileKeys)
  string(REGEX MATCH "\"${field}\":([0-9]+)" found "${out}")
  if(NOT found)
    message(FATAL_ERROR "the summary has no ${field}\n${out}")
  endif()
  set(${field} ${CMAKE_MATCH_1})
endforeach()
math(EXPR partRoom "${chestsOpened} % 3")
if(spins LESS 1 OR itemsGranted LESS 1 OR NOT partRoom EQUAL 0 OR profileKeys GREATER 3
   OR NOT remindersPending EQUAL 2)
  message(FATAL_ERROR "rewards missing: spins ${spins}, items ${itemsGranted}, chests "
                      "${chestsOpened}, keys ${profileKeys}, reminders ${remindersPending}\n${out}")
endif()
string(REGEX MATCH "\"equipped\":{\"hat\":(-?[0-9]+),\"skin\":(-?[0-9]+)" worn "${out}")
if(NOT worn OR CMAKE_MATCH_1 LESS 0)
  message(FATAL_ERROR "no hat worn after the rewards (${worn})\n${out}")
endif()
message(STATUS "rewards: spins ${spins}, items ${itemsGranted}, chests ${chestsOpened}, ${worn}")
