# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  areastat/AreaStat.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/areastat/AreaStatTest.cpp)
