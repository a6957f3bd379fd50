# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES window/ChartWindowParts.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/window/ChartWindowPartsTest.cpp)
list(APPEND INTRADAYCHARTL2_SOURCES window/IntradayChartL2WL.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/window/IntradayChartL2WLTest.cpp)
