# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES window/MiniGraphs.cpp window/PanelColors.cpp window/PriceAccuracy.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/window/MiniGraphsTest.cpp tests/window/PanelColorsTest.cpp
     tests/window/PriceAccuracyTest.cpp)
