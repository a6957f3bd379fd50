# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  matrixlist/StringList.cpp
  matrixlist/MatrixList.cpp
  matrixlist/RowSort.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/matrixlist/MatrixListTest.cpp)
