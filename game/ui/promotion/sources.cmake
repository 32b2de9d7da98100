target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_info_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/more_game_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_promotion_types.cpp
)
