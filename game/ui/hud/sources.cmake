target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bonus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bonus_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bonus_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/booster_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/congratulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_hud_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spinner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_kill_counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_kill_counter_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_level_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_remain_time_to_play.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_time_countdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_tracker.cpp
)
