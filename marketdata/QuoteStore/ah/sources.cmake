# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  ah/AHFeed.cpp
  ah/AHReplies.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/ah/AHFeedLiveTest.cpp
  tests/ah/AHFeedTest.cpp
  tests/ah/AHRepliesTest.cpp)
