target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_tutorial_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tut_hand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_how_to_kill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_tutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_tutorial_hand.cpp
)
