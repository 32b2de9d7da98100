target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/item_skin_shop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_shop_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_character.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_content_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_equipment_character.cpp
)
