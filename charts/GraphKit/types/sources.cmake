# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  types/ChartGlobals.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/types/ChartTypesTest.cpp)
