# Sources and tests of this area, relative to the library folder.
list(APPEND QMXSYSHARE_SOURCES
  grid/StringGridEx.cpp
  grid/StringGridEx.h
  grid/StringGridExPaint.cpp
  grid/StringGridExInput.cpp
  grid/CellText.cpp
  grid/detail/CellText.h)
list(APPEND QMXSYSHARE_TESTS
  tests/grid/StringGridExTest.cpp
  tests/grid/CellTextTest.cpp)
