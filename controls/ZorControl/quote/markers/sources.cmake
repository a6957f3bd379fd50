# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/markers/Scroller.cpp
    quote/markers/detail/Scroller.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/markers/ScrollerTest.cpp
)
