# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  theme/BarPicture.cpp
  theme/DataTabText.cpp
  theme/FormCommands.cpp
  theme/QuoteFormTheme.cpp
  theme/RelatedArea.cpp
  theme/ThemeValues.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/theme/DataTabTextTest.cpp
  tests/theme/FormCommandsTest.cpp
  tests/theme/QuoteFormThemeTest.cpp
  tests/theme/RelatedAreaTest.cpp)
