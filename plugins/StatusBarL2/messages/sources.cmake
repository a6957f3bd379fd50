list(APPEND STATUSBARL2_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MsgCenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCenterPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCentEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCentGlobals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCentHistoryFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCentList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCentOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgCentTheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlimoPopUp.cpp)
list(APPEND STATUSBARL2_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/messages/MsgCenterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/messages/MsgCentListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/messages/MsgCentLiveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/messages/PlimoPopUpTest.cpp)
# The message list downloaded from a data server in the test's process.
list(APPEND STATUSBARL2_TEST_LINKS server_testsupport)
