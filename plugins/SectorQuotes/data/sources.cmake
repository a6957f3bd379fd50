# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  data/Boards.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/data/BoardsTest.cpp)
