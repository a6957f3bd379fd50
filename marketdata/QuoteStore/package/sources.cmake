list(APPEND QUOTESTORE_SOURCES package/PlugInEntry.cpp)
list(APPEND QUOTESTORE_TESTS tests/package/PlugInEntryTest.cpp)
