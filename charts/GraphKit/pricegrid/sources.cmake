# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricegrid/StringgridL1.cpp
  pricegrid/SGridExStockBase.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricegrid/StringgridL1Test.cpp
  tests/pricegrid/SGridExStockBaseTest.cpp)
