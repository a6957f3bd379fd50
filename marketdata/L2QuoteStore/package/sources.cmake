# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  package/PlugInEntry.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/package/L2PlugInEntryTest.cpp)
