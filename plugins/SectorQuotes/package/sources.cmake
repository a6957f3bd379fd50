# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  package/AddressItems.cpp
  package/DataModuleOwner.cpp
  package/HostFacts.cpp
  package/PlugInEntry.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/package/DataModuleOwnerTest.cpp
  tests/package/PlugInEntryTest.cpp)
