# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/tech/draw/TechDraw.cpp
    kline/tech/draw/TechDraw.h
)
list(APPEND ZORCONTROL_TESTS
)
