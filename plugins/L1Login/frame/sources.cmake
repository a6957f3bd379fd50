list(APPEND L1LOGIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppKeyHook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HotLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoverTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginSkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OneShotTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhonePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhoneRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrappedLabel.cpp)
list(APPEND L1LOGIN_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/frame/LoginFrameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/frame/LoginSkinTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/frame/PhonePanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/frame/WrappedLabelTest.cpp)
# The frame against the data server in the test's process.
list(APPEND L1LOGIN_LIVE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/frame/LoginLiveTest.cpp)
