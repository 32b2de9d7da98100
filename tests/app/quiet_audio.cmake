# A window on a machine without a sound device: the sound library's device search (ALSA prints a
# dozen lines on stderr) comes out as one line of the game's own. Run under an X server.
# -DBRAKKO=<binary> -DDATA=<fresh data folder>
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_AUDIODRIVER
          "${BRAKKO}" --autoplay --frames 60 --data-dir "${DATA}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "brakko failed (${status}):\n${err}")
endif()
if(err MATCHES "ALSA lib ")
  message(FATAL_ERROR "ALSA's own lines reached stderr:\n${err}")
endif()
string(REPLACE ";" "," err "${err}")  # a CMake list splits on semicolons
string(REGEX MATCHALL "[^\n]*audio:[^\n]*" audio "${err}")
list(LENGTH audio lines)
if(lines GREATER 1)
  message(FATAL_ERROR "more than one audio line:\n${audio}")
endif()
message(STATUS "audio: ${audio}")
