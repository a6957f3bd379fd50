# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/lowerpane/LowerPaneCurves.cpp
    quote/intraday/lowerpane/LowerPaneCurves.h
    quote/intraday/lowerpane/LowerPaneRect.cpp
    quote/intraday/lowerpane/detail/LowerPaneRect.h
    quote/intraday/lowerpane/LowerPaneScale.cpp
    quote/intraday/lowerpane/LowerPaneScale.h
    quote/intraday/lowerpane/LowerPaneTitle.cpp
    quote/intraday/lowerpane/LowerPaneTitle.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/lowerpane/MinuteLowerPaneTest.cpp
    tests/quote/intraday/lowerpane/MinuteLowerPaneTitleTest.cpp
)
