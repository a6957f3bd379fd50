# The package's control set: the hint balloon, the outlook section bar and the
# skinned scroll bar. No window of the package creates them.
list(APPEND STATUSBARL2_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BalloonIcons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintBalloonControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutlookLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZorOutlookBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZorScrollBar.cpp)
list(APPEND STATUSBARL2_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/controls/HintBalloonControlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/controls/ZorOutlookBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/controls/ZorScrollBarTest.cpp)
