# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/sessions/MarketSessions.cpp
    quote/intraday/sessions/detail/MarketSessions.h
    quote/intraday/sessions/MinuteSlots.cpp
    quote/intraday/sessions/detail/MinuteSlots.h
    quote/intraday/sessions/TimeAxis.cpp
    quote/intraday/sessions/TimeAxis.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/sessions/MarketSessionsTest.cpp
    tests/quote/intraday/sessions/MinuteSlotsTest.cpp
    tests/quote/intraday/sessions/TimeAxisTest.cpp
)
