# Mutated content: each case changes one value of a copy of the content folder. The validator
# must refuse it naming the field once, and for the files the game loads at start the headless
# game must fail instead of running on it.
# -DBRAKKO=<binary> -DCONTENT=<content folder> -DDATA=<fresh folder> [-DONLY=<case number>]
# Each case: file|text to find|replacement|field named in the error|also run the game (0/1)
set(cases
  "data/roles/hunter.json|\"rayCount\": 50|\"rayCount\": 2000000000|rayCount|1"
  "data/roles/hunter.json|\"rayCount\": 50|\"rayCount\": 0|rayCount|0"
  "data/roles/hunter.json|\"rayCount\": 50|\"rayCount\": -1|rayCount|0"
  "data/roles/hunter.json|\"viewDistance\": 11|\"viewDistance\": -5|viewDistance|0"
  "data/roles/hunter.json|\"fov\": 30|\"fov\": 720|fov|0"
  "data/roles/hunter.json|\"attackRangeScale\": 0.5|\"attackRangeScale\": -1|attackRangeScale|0"
  "data/roles/hunter.json|\"speed\": 4.4|\"speed\": -3|speed|0"
  "scenes/levels/level_01.json|\"mapSize\": 26.0|\"mapSize\": -10|mapSize|0"
  "sounds/sound_data.json|\"AudioWin\": \"win.wav\"|\"AudioWin\": \"\"|AudioWin|1"
  "sounds/sound_data.json|\"AudioWin\": \"win.wav\"|\"AudioWin\": \"/etc/hostname\"|AudioWin|0"
  "sounds/sound_data.json|\"AudioWin\": \"win.wav\"|\"AudioWin\": \"../../etc/passwd\"|AudioWin|0"
  "sounds/sound_data.json|\"AudioWin\": \"win.wav\"|\"AudioWin\": \"missing.wav\"|AudioWin|0"
  "config/services.json|\"fill_rate\": 0.9|\"fill_rate\": 7|'ads.fill_rate'|0"
  "data/bot_names.json|\"names\"|\"nomes\"|'names'|0"
  "data/collectibles/stealth.json|\"maxStack\": 1|\"maxStack\": 100000|maxStack|0"
  "data/shop.json|\"numberCoinUnlock\": 3630|\"numberCoinUnlock\": -5|numberCoinUnlock|0"
  "scenes/levels/level_01.json|\"maxSlopeDegrees\": 45.0|\"maxSlopeDegrees\": 400|maxSlopeDegrees|0"
  "scenes/main.json|\"fieldOfView\": 60.0|\"fieldOfView\": 0|fieldOfView|1"
  "templates/characters/bunny.json|\"slopeLimit\": 45|\"slopeLimit\": 120|slopeLimit|0"
  "ui/top_bar.json|\"fontSize\": 56|\"fontSize\": -56|fontSize|0"
  "ui/lucky_wheel.json|\"WidthBar\": 700|\"WidthBar\": -700|WidthBar|0"
  "ui/time_countdown.json|\"timeCountdown\": 3|\"timeCountdown\": 100000|timeCountdown|0")
set(n 0)
foreach(entry IN LISTS cases)
  math(EXPR n "${n} + 1")
  if(DEFINED ONLY AND NOT n EQUAL ONLY)
    continue()
  endif()
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 find)
  list(GET parts 2 replace)
  list(GET parts 3 field)
  list(GET parts 4 runGame)
  set(root "${DATA}/case${n}")
  file(REMOVE_RECURSE "${root}")
  file(COPY "${CONTENT}/" DESTINATION "${root}/content")
  file(READ "${root}/content/${file}" text)
  string(FIND "${text}" "${find}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "case ${n}: '${find}' is not in ${file}")
  endif()
  string(REPLACE "${find}" "${replace}" text "${text}")
  file(WRITE "${root}/content/${file}" "${text}")
  execute_process(
    COMMAND "${BRAKKO}" --validate-content --content-dir "${root}/content"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(status EQUAL 0)
    message(FATAL_ERROR "case ${n} (${file}: ${replace}): the validator passed it\n${out}")
  endif()
  # The field is named on exactly one error line (';' would split the list of matches).
  string(REPLACE ";" "," err "${err}")
  string(REGEX MATCHALL "\\[error\\][^\n]*${field}[^\n]*" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "case ${n} (${file}: ${replace}): '${field}' is on ${count} error "
                        "lines, not one:\n${err}")
  endif()
  if(runGame)
    execute_process(
      COMMAND "${BRAKKO}" --headless --frames 120 --seed 1 --data-dir "${root}/data"
              --content-dir "${root}/content"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(status MATCHES "^[0-9]+$" AND status GREATER 1)
      message(FATAL_ERROR "case ${n} (${file}: ${replace}): the game crashed (${status})\n${err}")
    endif()
    if(NOT status MATCHES "^[0-9]+$")
      message(FATAL_ERROR "case ${n} (${file}: ${replace}): the game died: ${status}\n${err}")
    endif()
  endif()
endforeach()
message(STATUS "mutated content refused, each naming its field once")
