# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinefigures/RangeFigures.cpp
  klinefigures/RangeResultBox.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/klinefigures/RangeFiguresTest.cpp)
