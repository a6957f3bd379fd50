# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  history/HisData2.cpp
  history/HisData2Updates.cpp
  history/HistoryBars.cpp
  history/HistoryBuckets.cpp
  history/HistoryMerge.cpp
  history/QuoteHistory.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/history/HisData2Test.cpp
  tests/history/HistoryMergeTest.cpp
  tests/history/HistoryBarsTest.cpp
  tests/history/QuoteHistoryTest.cpp)
