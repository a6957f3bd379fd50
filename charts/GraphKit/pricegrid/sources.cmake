# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricegrid/SGridExStockBase.cpp
  pricegrid/StringgridL2.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricegrid/SGridExStockBaseTest.cpp
  tests/pricegrid/StringgridL2Test.cpp)
