# With no display the game says so in one line on stderr, suggests --headless and exits non-zero.
# -DBRAKKO=<binary> -DDATA=<fresh data folder>
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          "${BRAKKO}" --frames 60 --data-dir "${DATA}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(status EQUAL 0)
  message(FATAL_ERROR "brakko ran with no display and exited 0:\n${out}\n${err}")
endif()
string(STRIP "${err}" err)
string(FIND "${err}" "\n" newline)
if(NOT newline EQUAL -1 OR NOT err MATCHES "no display" OR NOT err MATCHES "--headless")
  message(FATAL_ERROR "expected one line naming the missing display and --headless, got:\n${err}")
endif()
message(STATUS "no display: ${err}")
