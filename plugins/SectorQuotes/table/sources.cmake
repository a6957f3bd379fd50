# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  table/CellColors.cpp
  table/CellFacts.cpp
  table/ColumnSteps.cpp
  table/DetailHints.cpp
  table/DetailInput.cpp
  table/DetailPaging.cpp
  table/TableColumns.cpp
  table/DetailPages.cpp
  table/DetailPaintBox.cpp
  table/DetailPainter.cpp
  table/DrawCells.cpp
  table/DrawDetail.cpp
  table/KindRules.cpp
  table/QuoteRules.cpp
  table/RowFill.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/table/TableColumnsTest.cpp
  tests/table/ColumnStepsTest.cpp
  tests/table/DetailHintsTest.cpp
  tests/table/DetailInputTest.cpp
  tests/table/DetailPagingTest.cpp
  tests/table/DrawCellsTest.cpp
  tests/table/DrawDetailTest.cpp
  tests/table/DetailFrameTest.cpp
  tests/table/KindRulesTest.cpp
  tests/table/QuoteRulesTest.cpp)
