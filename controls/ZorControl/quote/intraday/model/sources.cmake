# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/model/MinuteData.cpp
    quote/intraday/model/detail/MinuteData.h
    quote/intraday/model/MinuteTypes.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/model/MinuteDataTest.cpp
)
