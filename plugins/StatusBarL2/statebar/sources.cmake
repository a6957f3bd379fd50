list(APPEND STATUSBARL2_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IndexConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndexQuotes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListDownloads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarqueeList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarqueeStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reservations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateBarFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateBarForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateBarPeers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBarGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBarValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeReads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZorStatusBar.cpp)
set(statebar_tests ${CMAKE_CURRENT_LIST_DIR}/../tests/statebar)
list(APPEND STATUSBARL2_TESTS
  ${statebar_tests}/IndexConfigTest.cpp
  ${statebar_tests}/MarqueeListTest.cpp
  ${statebar_tests}/ReservationsTest.cpp
  ${statebar_tests}/StateBarFormTest.cpp
  ${statebar_tests}/StatusBarGeometryTest.cpp
  ${statebar_tests}/StatusBarTestFont.cpp
  ${statebar_tests}/ZorStatusBarTest.cpp)
# The strip in the terminal against the data server in the test's process.
list(APPEND STATUSBARL2_LIVE_TESTS
  ${statebar_tests}/LiveStatusBarTest.cpp)
