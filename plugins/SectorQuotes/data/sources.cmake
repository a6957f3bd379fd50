# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  data/Boards.cpp
  data/CPDataPackage.cpp
  data/DataSetIndex.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/data/BoardsTest.cpp
  tests/data/CPDataPackageTest.cpp
  tests/data/DataSetIndexTest.cpp
  tests/data/RecordsTest.cpp)
