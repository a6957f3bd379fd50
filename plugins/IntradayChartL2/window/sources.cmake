# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  window/ChartKeys.cpp
  window/ChartWindowParts.cpp
  window/CodeChange.cpp
  window/CodeHelpers.cpp
  window/CurrentCodeCharts.cpp
  window/IntradayChartL2WL.cpp
  window/MiniGraphs.cpp
  window/MultDayMinutes.cpp
  window/NoticeBusPause.cpp
  window/PanelColors.cpp
  window/PanelData.cpp
  window/PanelEvents.cpp
  window/PriceAccuracy.cpp
  window/PricePanels.cpp
  window/WheelCatcher.cpp
  window/WheelRouter.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/window/ChartKeysTest.cpp
  tests/window/ChartWindowPartsTest.cpp
  tests/window/CodeChangeTest.cpp
  tests/window/CodeHelpersTest.cpp
  tests/window/IntradayChartL2WLTest.cpp
  tests/window/MiniGraphsTest.cpp
  tests/window/NoticeBusPauseTest.cpp
  tests/window/PanelColorsTest.cpp
  tests/window/PanelEventsTest.cpp
  tests/window/PriceAccuracyTest.cpp
  tests/window/PricePanelsTest.cpp
  tests/window/WheelRouterTest.cpp)
