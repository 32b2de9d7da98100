target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/force_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_boss_fight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_choose_powerup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_choose_role.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_rate_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_match_flow_screen_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_lose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_show_role.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_win.cpp
)
