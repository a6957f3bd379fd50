# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  codes/CodeNumbers.cpp
  codes/MarketClass.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/codes/CodeNumbersTest.cpp
  tests/codes/MarketClassTest.cpp)
