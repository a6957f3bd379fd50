# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  history/HisData2.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/history/HisData2Test.cpp)
