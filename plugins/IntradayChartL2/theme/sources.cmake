# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES theme/ChartTheme.cpp theme/PanelColors.cpp theme/ThemeColors.cpp theme/ThemePictures.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/theme/ChartThemeTest.cpp tests/theme/PanelColorsTest.cpp
  tests/theme/ThemeColorsTest.cpp)
