# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricegrid/SGridExStockBase.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricegrid/SGridExStockBaseTest.cpp)
