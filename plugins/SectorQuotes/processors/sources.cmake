# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  processors/FileCodeNum.cpp
  processors/GridDataHeaders.cpp
  processors/GridDataItemsProc.cpp
  processors/GridDataKinds.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/processors/GridDataItemsProcTest.cpp
  tests/processors/GridDataTablesTest.cpp)
