# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  saver/HistorySavePass.cpp
  saver/HistorySaveStore.cpp
  saver/SaveAndEmptyHisData.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/saver/HistorySavePassTest.cpp
  tests/saver/SaveAndEmptyHisDataTest.cpp)
