# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  gather/IndexCodes.cpp
  gather/SectorGatherDialog.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/gather/SectorGatherTest.cpp)
