# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/vcl/MinuteVcl.cpp
    quote/intraday/vcl/MinuteVcl.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/vcl/MinuteVclTest.cpp
)
