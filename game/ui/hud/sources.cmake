target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_hud_types.cpp
)
