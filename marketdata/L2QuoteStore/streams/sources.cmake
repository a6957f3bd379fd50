# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  streams/L2DealDataItems.cpp
  streams/L2LeaveOrderItems.cpp
  streams/L2OrderQueues.cpp
  streams/L2ReplyFields.cpp
  streams/L2StreamConversions.cpp
  streams/L2StreamFeed.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/streams/L2DealDataItemsTest.cpp
  tests/streams/L2OrderQueuesTest.cpp
  tests/streams/L2StreamFeedTest.cpp)
