# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  minutes/HongKongSlots.cpp
  minutes/MinuteFeed.cpp
  minutes/MinuteReplies.cpp
  minutes/ModuleMinutes.cpp
  minutes/MultDayCache.cpp
  minutes/MultDayStore.cpp
  minutes/ReplyValues.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/minutes/HongKongSlotsTest.cpp
  tests/minutes/MinuteFeedLiveTest.cpp
  tests/minutes/MinuteFeedTest.cpp
  tests/minutes/MinuteRepliesTest.cpp
  tests/minutes/MultDayCacheTest.cpp
  tests/minutes/MultDayStoreTest.cpp)
