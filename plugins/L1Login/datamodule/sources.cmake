list(APPEND L1LOGIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LoginDataCentre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginDM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OtherLoginWindow.cpp)
list(APPEND L1LOGIN_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/datamodule/LoginFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/datamodule/LoginSequenceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/datamodule/LoginTextsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/datamodule/OtherLoginTest.cpp)
