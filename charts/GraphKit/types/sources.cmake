# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  types/ChartGlobals.cpp
  types/Level2Figures.cpp
  types/StaticData.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/types/ChartTypesTest.cpp
  tests/types/StaticDataTest.cpp)
