# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  form/FormBoards.cpp
  form/FormInput.cpp
  form/FrmSecQuotes.cpp
  form/SectorQuotesWL.cpp
  form/detail/FormThemeValues.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/form/FrmSecQuotesTest.cpp
  tests/form/ThemeChangeTest.cpp)
# The quote table against the in-process data server.
list(APPEND SECTORQUOTES_LIVE_TESTS
  tests/live/LiveQuoteTableTest.cpp)
