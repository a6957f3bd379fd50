# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/panelcharts/PricePanChart.cpp
    quote/panelcharts/PricePanChart.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/panelcharts/PricePanChartTest.cpp
)
