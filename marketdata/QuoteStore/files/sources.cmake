# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  files/LocalData.cpp
  files/SortData.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/files/LocalDataTest.cpp
  tests/files/SortDataTest.cpp)
