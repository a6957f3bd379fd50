# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  header/ColumnModel.cpp
  header/QuoteHeader.cpp
  header/QuoteHeaders.cpp
  header/TitleTable.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/header/ColumnModelTest.cpp
  tests/header/QuoteHeadersTest.cpp
  tests/header/QuoteHeaderTest.cpp)
