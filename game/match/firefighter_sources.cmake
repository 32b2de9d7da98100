# The firefighter level: fire spots, the extinguisher, burnable objects and the level manager.
target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../weapons/fire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../weapons/fire_detector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../weapons/fire_extinguisher_weapon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/burnable_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_fire_fighter_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_firefighter_types.cpp
)
