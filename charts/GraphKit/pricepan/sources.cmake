# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepan/PricePanBase.cpp
  pricepan/PricePanL1.cpp
  pricepan/PricePanL2.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepan/PricePanBaseTest.cpp
  tests/pricepan/PricePanL1Test.cpp
  tests/pricepan/PricePanL2Test.cpp)
