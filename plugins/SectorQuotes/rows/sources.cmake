# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  rows/ClientSort.cpp
  rows/CodeFacts.cpp
  rows/DisplayRows.cpp
  rows/NumberFormats.cpp
  rows/QuoteGridHeaders.cpp
  rows/RowLookUps.cpp
  rows/RowRefresh.cpp
  rows/ScreenFills.cpp
  rows/SortColumns.cpp
  rows/SortKeys.cpp
  rows/TableNotice.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/rows/ClientSortTest.cpp
  tests/rows/DisplayRowsTest.cpp
  tests/rows/NumberFormatsTest.cpp
  tests/rows/RowRefreshTest.cpp
  tests/rows/ScreenFillsTest.cpp
  tests/rows/SortKeysTest.cpp)
