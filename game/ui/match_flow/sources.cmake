target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_match_flow_screen_types.cpp
)
