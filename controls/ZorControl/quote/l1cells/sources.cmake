# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/l1cells/NumberFormat.cpp
    quote/l1cells/NumberFormat.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/l1cells/NumberFormatTest.cpp
)
