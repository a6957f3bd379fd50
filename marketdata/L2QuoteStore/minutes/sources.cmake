# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  minutes/L2MinuteData.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/minutes/L2MinuteDataTest.cpp)
