# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  charts/ChartSimple.cpp
  charts/ChartSimple.h)
list(APPEND QMXSYSHARE_TESTS
  tests/charts/ChartSimpleTest.cpp)
