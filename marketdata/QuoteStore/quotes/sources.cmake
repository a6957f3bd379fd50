# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  quotes/MinuteData.cpp)
list(APPEND QUOTESTORE_TESTS)
