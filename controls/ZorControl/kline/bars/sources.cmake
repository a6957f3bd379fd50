# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/bars/KLineBars.cpp
    kline/bars/KLineBars.h
)
list(APPEND ZORCONTROL_TESTS
)
