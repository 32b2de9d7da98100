# The level objects (stealth box, teleport holes, puddles) and the hiding power-ups' processors.
target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/level_object_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_object_tally.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puddle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stealth_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stealth_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/teleportation_hole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../collectibles/invisible_resource_processor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../collectibles/stealth_resource_processor.cpp
)
