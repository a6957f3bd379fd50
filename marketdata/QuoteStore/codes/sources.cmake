# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  codes/CodeCursor.cpp
  codes/CodeNumbers.cpp
  codes/MarketClass.cpp
  codes/StockDataList.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/codes/CodeCursorTest.cpp
  tests/codes/CodeNumbersTest.cpp
  tests/codes/MarketClassTest.cpp
  tests/codes/StockDataListTest.cpp)
