# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  lists/L2ListFeed.cpp
  lists/L2ListReplies.cpp
  lists/L2SortData.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/lists/L2ListFeedTest.cpp)
