# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  window/CodeChange.cpp
  window/CodeHelpers.cpp
  window/MultDayMinutes.cpp
  window/PricePanels.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/window/CodeHelpersTest.cpp
  tests/window/CodeChangeTest.cpp)
