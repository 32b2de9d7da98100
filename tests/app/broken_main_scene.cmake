# A main scene that cannot be built must fail the run, never end it with 0 having played
# nothing. Each case damages a copy of the content folder.
# -DBRAKKO=<binary> -DCONTENT=<content folder> -DDATA=<fresh folder>
set(cases
  "{\"objects\": ["
  "{\"objects\": [{\"id\": \"x\", \"template\": \"templates/no_such_template.json\"}]}")
set(n 0)
foreach(scene IN LISTS cases)
  math(EXPR n "${n} + 1")
  set(root "${DATA}/case${n}")
  file(REMOVE_RECURSE "${root}")
  file(COPY "${CONTENT}/" DESTINATION "${root}/content")
  file(WRITE "${root}/content/scenes/main.json" "${scene}")
  execute_process(
    COMMAND "${BRAKKO}" --headless --frames 120 --seed 1 --data-dir "${root}/data"
            --content-dir "${root}/content"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(status EQUAL 0)
    message(FATAL_ERROR "case ${n}: brakko exited 0 with a broken main scene\n${out}\n${err}")
  endif()
  string(FIND "${err}" "main scene could not be built" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "case ${n}: the reason is not given (${status})\n${err}")
  endif()
endforeach()
message(STATUS "a broken main scene fails the run with its reason")
