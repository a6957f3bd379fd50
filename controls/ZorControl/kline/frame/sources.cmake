# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/frame/KLineAxes.cpp
    kline/frame/KLineDateStrip.cpp
    kline/frame/KLineDateStrip.h
    kline/frame/KLineFrame.cpp
    kline/frame/KLineFrame.h
    kline/frame/KLineFrameTexts.cpp
    kline/frame/KLineFrameTexts.h
    kline/frame/KLineLayout.cpp
    kline/frame/detail/KLineLayout.h
    kline/frame/KLineNumbers.cpp
    kline/frame/KLineNumbers.h
    kline/frame/KLinePriceAxis.cpp
    kline/frame/KLinePriceAxis.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/frame/DateStripTest.cpp
    tests/kline/frame/FrameRenderTest.cpp
    tests/kline/frame/FrameTestChart.h
    tests/kline/frame/FrameTextsTest.cpp
    tests/kline/frame/LayoutTest.cpp
    tests/kline/frame/NumbersTest.cpp
    tests/kline/frame/PriceAxisTest.cpp
)
