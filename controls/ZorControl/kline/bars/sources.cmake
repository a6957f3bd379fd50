# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/bars/BarPasses.cpp
    kline/bars/BarPasses.h
    kline/bars/BarScale.cpp
    kline/bars/AverageLine.h
    kline/bars/detail/BarScale.h
    kline/bars/KLineBars.cpp
    kline/bars/KLineBars.h
    kline/bars/MALines.cpp
    kline/bars/MaxMinLabels.cpp
    kline/bars/MaxMinLabels.h
    kline/bars/PixelSink.cpp
    kline/bars/PixelSink.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/bars/AveragesAndLabelsTest.cpp
    tests/kline/bars/BarsTest.cpp
    tests/kline/bars/PixelSinkTest.cpp
)
