# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  historyfeed/L2HistoryReplies.cpp
  historyfeed/L2HistoryRequests.cpp
  historyfeed/L2HistorySaving.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/historyfeed/L2HistoryFeedTest.cpp)
