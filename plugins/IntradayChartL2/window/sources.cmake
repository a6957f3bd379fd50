# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES window/ChartWindowParts.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/window/ChartWindowPartsTest.cpp)
list(APPEND INTRADAYCHARTL2_SOURCES window/IntradayChartL2WL.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/window/IntradayChartL2WLTest.cpp)
list(APPEND INTRADAYCHARTL2_SOURCES
  window/ChartKeys.cpp
  window/CurrentCodeCharts.cpp
  window/NoticeBusPause.cpp
  window/WheelCatcher.cpp
  window/WheelRouter.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/window/ChartKeysTest.cpp
  tests/window/NoticeBusPauseTest.cpp
  tests/window/WheelRouterTest.cpp)
