# The game's feedback effects: camera shake, shared emitters, glints, pick-up pops.
target_sources(brakko_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/camera_shake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx_emitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickup_pop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sparkle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../register_feedback_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../ui/ticking_counter.cpp
)
