# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  window/CodeChange.cpp
  window/CodeHelpers.cpp
  window/MultDayMinutes.cpp
  window/PanelData.cpp
  window/PanelEvents.cpp
  window/PricePanels.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/window/CodeHelpersTest.cpp
  tests/window/CodeChangeTest.cpp
  tests/window/PanelEventsTest.cpp
  tests/window/PricePanelsTest.cpp)
