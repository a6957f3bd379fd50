# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  history/L2HisData2.cpp
  history/L2HisSeries.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/history/L2HisSeriesTest.cpp
  tests/history/L2HisData2Test.cpp)
