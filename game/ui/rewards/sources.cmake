target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/leaderboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lucky_wheel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_chest_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_reward_end_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_reward_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reward_icons.cpp
)
