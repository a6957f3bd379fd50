# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  rows/DisplayRows.cpp
  rows/NumberFormats.cpp
  rows/QuoteGridHeaders.cpp
  rows/RowRefresh.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/rows/DisplayRowsTest.cpp
  tests/rows/NumberFormatsTest.cpp
  tests/rows/RowRefreshTest.cpp)
