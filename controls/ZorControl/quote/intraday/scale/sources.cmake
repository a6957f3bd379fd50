# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/scale/DayRanges.cpp
    quote/intraday/scale/detail/DayRanges.h
    quote/intraday/scale/MinuteNumbers.cpp
    quote/intraday/scale/detail/MinuteNumbers.h
    quote/intraday/scale/OverlayRanges.cpp
    quote/intraday/scale/detail/OverlayRanges.h
    quote/intraday/scale/PriceRange.cpp
    quote/intraday/scale/detail/PriceRange.h
    quote/intraday/scale/RangeRules.cpp
    quote/intraday/scale/RangeRules.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/scale/MinuteNumbersTest.cpp
    tests/quote/intraday/scale/OverlayRangesTest.cpp
    tests/quote/intraday/scale/PriceRangeTest.cpp
)
