list(APPEND L2MAINMENU_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CaptionButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaptionText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaptionWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomButtonRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuTabSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupSwitcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowsTheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabFaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZorMenuPanel.cpp)
list(APPEND L2MAINMENU_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/CaptionButtonsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/CaptionRowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/CustomButtonRowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/CustomButtonsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/MenuRowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/RowTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/rows/RowsThemeTest.cpp)
