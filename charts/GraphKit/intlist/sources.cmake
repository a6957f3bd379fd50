# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  intlist/IntList.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/intlist/IntListTest.cpp)
