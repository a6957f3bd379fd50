# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  sectorgrids/SectorGridsCP.cpp
  sectorgrids/detail/SubColumns.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/sectorgrids/SectorGridsCPTest.cpp)
