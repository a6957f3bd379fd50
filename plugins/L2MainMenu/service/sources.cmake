list(APPEND L2MAINMENU_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/KvtMenuTaskItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/L2MainMenuForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OperationLog.cpp)
list(APPEND L2MAINMENU_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/service/MenuServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/service/MenuJournalTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/service/OnEndLoadMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/service/OperationLogTest.cpp)
