list(APPEND WEBPAGES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WebPagesAddrPlugInUnit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebPagesFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebPagesUnit.cpp)
list(APPEND WEBPAGES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/../tests/package/PlugInEntryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tests/package/WebPagesFilesTest.cpp)
