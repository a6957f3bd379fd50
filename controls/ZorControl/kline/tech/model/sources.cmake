# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/tech/model/TechPaneData.cpp
    kline/tech/model/TechPaneData.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/tech/model/TechPaneDataTest.cpp
)
