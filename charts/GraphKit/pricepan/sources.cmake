# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepan/PricePanL1.cpp
  pricepan/PricePanBase.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepan/PricePanL1Test.cpp
  tests/pricepan/PricePanBaseTest.cpp)
