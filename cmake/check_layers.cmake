# Fails when an include runs back up a layer: engine/ never includes the game, and inside game/
# a folder includes only its own layer and the layers below it. Run as
#   cmake -DROOT=<source dir> -P cmake/check_layers.cmake
# The table below is the one docs/architecture.md draws; a game folder missing from it fails too,
# so a new folder has to be given its place.

# game/ from the bottom up; folders on one line are one layer and may include each other.
set(game_layers
  "vocabulary"
  "common"
  "progression"
  "services"
  "sound"
  "arena characters weapons collectibles appearance"
  "match"
  "ui")

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source dir>")
endif()

set(layer_index 0)
foreach(layer IN LISTS game_layers)
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${layer_index})
  endforeach()
  math(EXPR layer_index "${layer_index} + 1")
endforeach()
# Files directly in game/ (the type registration) stand above every folder.
set(rank_top ${layer_index})

# The layer of a path under game/ ("game/ui/hud/x.h" is in ui), or "" when it has none.
function(game_rank path out)
  string(REGEX MATCH "^game/([^/]+)/" _ "${path}")
  if(CMAKE_MATCH_1)
    set(folder ${CMAKE_MATCH_1})
    if(DEFINED rank_${folder})
      set(${out} ${rank_${folder}} PARENT_SCOPE)
    else()
      set(${out} "unknown:${folder}" PARENT_SCOPE)
    endif()
  elseif(path MATCHES "^game/[^/]+$")
    set(${out} ${rank_top} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp"
     "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${ROOT}/${source}" includes REGEX "^#include \"")
  game_rank("${source}" from)
  if(from MATCHES "^unknown:")
    string(REPLACE "unknown:" "" folder "${from}")
    list(APPEND problems "${source}: folder game/${folder} has no layer in cmake/check_layers.cmake")
    continue()
  endif()
  foreach(line IN LISTS includes)
    string(REGEX MATCH "^#include \"([^\"]+)\"" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    if(source MATCHES "^engine/")
      if(target MATCHES "^(game|app|autopilot|tools|tests)/")
        list(APPEND problems "${source}: the engine includes ${target}")
      endif()
      continue()
    endif()
    if(target MATCHES "^(app|autopilot|tools|tests)/")
      list(APPEND problems "${source}: the game includes ${target}")
      continue()
    endif()
    game_rank("${target}" to)
    if(to STREQUAL "" OR to MATCHES "^unknown:")
      continue()
    endif()
    if(to GREATER from)
      list(APPEND problems "${source}: includes ${target}, a layer above its own")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${count} include(s) run back up a layer:\n  ${text}")
endif()
list(LENGTH sources checked)
message(STATUS "Layers: no include runs back up in ${checked} files")
