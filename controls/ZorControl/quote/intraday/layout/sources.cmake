# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/layout/MinuteGridRules.cpp
    quote/intraday/layout/MinuteGridRules.h
    quote/intraday/layout/MinuteLayout.cpp
    quote/intraday/layout/detail/MinuteLayout.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/layout/MinuteLayoutTest.cpp
)
