list(APPEND L1LOGIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LoginAnswer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OtherLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OtherWindowsDisabled.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RetrievePaw.cpp)
list(APPEND L1LOGIN_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/otherlogin/LoginAnswerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/otherlogin/OtherLoginFormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/otherlogin/RetrievePawTest.cpp)
# The window in the browser engine against the data server in the test's process.
list(APPEND L1LOGIN_WEBENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/otherlogin/OtherLoginWebEngineTest.cpp)
