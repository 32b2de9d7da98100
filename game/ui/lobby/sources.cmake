target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/flying_coins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_slots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_lobby_screen_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_main_lobby.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_setting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_top.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_upgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_upgrade_item.cpp
)
