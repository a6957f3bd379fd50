# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  smallcharts/SmallCharts.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/smallcharts/SmallChartsTest.cpp)
