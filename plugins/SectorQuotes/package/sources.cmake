# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  package/DataModuleOwner.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/package/DataModuleOwnerTest.cpp)
