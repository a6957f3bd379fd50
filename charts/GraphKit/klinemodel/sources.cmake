# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinemodel/MovingAverages.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/klinemodel/MovingAveragesTest.cpp)
