# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  quotes/L2NowReplies.cpp
  quotes/L2QuoteData.cpp
  quotes/L2QuoteFeed.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/quotes/L2NowRepliesTest.cpp
  tests/quotes/L2QuoteFeedTest.cpp)
