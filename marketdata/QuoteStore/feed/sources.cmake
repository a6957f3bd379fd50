# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  feed/AHDealReply.cpp
  feed/DealFeed.cpp
  feed/DealFile.cpp
  feed/DealReply.cpp
  feed/ModuleDeals.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/feed/AHDealReplyTest.cpp
  tests/feed/DealFeedLiveTest.cpp
  tests/feed/DealFeedTest.cpp
  tests/feed/DealFileTest.cpp
  tests/feed/DealReplyTest.cpp)
