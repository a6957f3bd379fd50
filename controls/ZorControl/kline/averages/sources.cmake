# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/averages/MovingAverages.cpp
    kline/averages/MovingAverages.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/averages/MovingAveragesTest.cpp
)
