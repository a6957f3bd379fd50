# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinemodel/BaseKLine.cpp
  klinemodel/MovingAverages.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/klinemodel/BaseKLineTest.cpp
  tests/klinemodel/MovingAveragesTest.cpp)
