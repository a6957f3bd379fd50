# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  module/L2Feeds.cpp
  module/L2QuoteStore.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/module/L2ModuleLiveTest.cpp
  tests/module/L2QuoteStoreTest.cpp)
