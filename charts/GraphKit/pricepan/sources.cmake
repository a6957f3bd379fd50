# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepan/PricePanBase.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepan/PricePanBaseTest.cpp)
