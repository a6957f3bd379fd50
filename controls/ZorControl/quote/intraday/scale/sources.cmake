# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/scale/MinuteNumbers.cpp
    quote/intraday/scale/MinuteNumbers.h
    quote/intraday/scale/OverlayRanges.cpp
    quote/intraday/scale/OverlayRanges.h
    quote/intraday/scale/PriceRange.cpp
    quote/intraday/scale/PriceRange.h
)
list(APPEND ZORCONTROL_TESTS

)
