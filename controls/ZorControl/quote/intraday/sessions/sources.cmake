# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/sessions/MinuteSlots.cpp
    quote/intraday/sessions/MinuteSlots.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/sessions/MinuteSlotsTest.cpp
)
