# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  quotes/BaseData.cpp
  quotes/IndexData.cpp
  quotes/MinuteData.cpp
  quotes/QuoteContext.cpp
  quotes/SessionClock.cpp
  quotes/SnapshotDeals.cpp
  quotes/StockData.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/quotes/ClassificationTest.cpp
  tests/quotes/DealMergeTest.cpp
  tests/quotes/HintsTest.cpp
  tests/quotes/HistoryFoldTest.cpp
  tests/quotes/IndexDataTest.cpp
  tests/quotes/MinuteDataTest.cpp
  tests/quotes/ModuleContextTest.cpp
  tests/quotes/StockSnapshotTest.cpp)
