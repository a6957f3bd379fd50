# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  testgrid/TestGridFrame.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/testgrid/TestGridFrameTest.cpp)
