# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  exrights/AdjustedHistory.cpp
  exrights/QuanFile.cpp
  exrights/QuanText.cpp
  exrights/StockQuans.cpp
  exrights/detail/QuanValues.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/exrights/AdjustedHistoryTest.cpp
  tests/exrights/QuanFileTest.cpp
  tests/exrights/QuanTextTest.cpp
  tests/exrights/StockQuansTest.cpp)
