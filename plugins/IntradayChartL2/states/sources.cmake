# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  states/StoreRequests.cpp
  states/MinuteControl.cpp
  states/MinuteRanges.cpp
  states/MinuteRequests.cpp
  states/ThemeColors.cpp
  states/MinuteTheme.cpp
  states/KLineControl.cpp
  states/KLineData.cpp
  states/KLineRequests.cpp
  states/KLineTheme.cpp
  states/TechControl.cpp
  states/RightControl.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/states/MinuteRequestsTest.cpp
  tests/states/MinuteDataTest.cpp
  tests/states/KLineRequestsTest.cpp
  tests/states/ThemeColorsTest.cpp
  tests/states/TechControlTest.cpp
  tests/states/KLineDataTest.cpp
  tests/states/RightControlTest.cpp)
