# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/lines/LeadingBars.cpp
    quote/intraday/lines/detail/LeadingBars.h
    quote/intraday/lines/LinePen.cpp
    quote/intraday/lines/LinePen.h
    quote/intraday/lines/MineMarkers.cpp
    quote/intraday/lines/detail/MineMarkers.h
    quote/intraday/lines/MultiDayLines.cpp
    quote/intraday/lines/detail/MultiDayLines.h
    quote/intraday/lines/PriceLines.cpp
    quote/intraday/lines/PriceLines.h
    quote/intraday/lines/VolumeBars.cpp
    quote/intraday/lines/detail/VolumeBars.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/lines/MinuteLinesTest.cpp
    tests/quote/intraday/lines/MinuteMarkersTest.cpp
)
