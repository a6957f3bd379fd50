# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/scroller/Scroller.cpp
    general/scroller/Scroller.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/scroller/ScrollerTest.cpp
)
