# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    quote/intraday/frame/MinuteAxisNumbers.cpp
    quote/intraday/frame/detail/MinuteAxisNumbers.h
    quote/intraday/frame/MinuteCoor.cpp
    quote/intraday/frame/detail/MinuteCoorLabels.h
    quote/intraday/frame/detail/MinuteFrame.h
    quote/intraday/frame/MinuteGrid.cpp
    quote/intraday/frame/MinuteTitle.cpp
    quote/intraday/frame/MinuteTitleTexts.h
)
list(APPEND ZORCONTROL_TESTS
    tests/quote/intraday/frame/MinuteFrameNumbersTest.cpp
    tests/quote/intraday/frame/MinuteFrameGridTest.cpp
    tests/quote/intraday/frame/MinuteFrameCoorTest.cpp
    tests/quote/intraday/frame/MinuteFrameTitleTest.cpp
)
