# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  files/L2HisFileNames.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/files/L2RecordsTest.cpp)
