# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/flowchart/FlowItems.cpp
    quote/flowchart/detail/FlowItems.h
    quote/flowchart/FlowLabels.cpp
    quote/flowchart/detail/FlowLabels.h
    quote/flowchart/MinChart.cpp
    quote/flowchart/detail/MinChart.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/flowchart/FlowItemsTest.cpp
    tests/quote/flowchart/MinChartTest.cpp
)
