# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/klinedata/BarSearch.cpp
    kline/klinedata/BarSearch.h
    kline/klinedata/Chip.cpp
    kline/klinedata/Chip.h
    kline/klinedata/ExRights.cpp
    kline/klinedata/ExRights.h
    kline/klinedata/KLineData.cpp
    kline/klinedata/KLineData.h
    kline/klinedata/KLineDates.cpp
    kline/klinedata/KLineDates.h
    kline/klinedata/KLineTypes.cpp
    kline/klinedata/KLineTypes.h
    kline/klinedata/KLineView.cpp
    kline/klinedata/KLineView.h
    kline/klinedata/PeriodFold.cpp
    kline/klinedata/PeriodFold.h
    kline/klinedata/PriceScale.cpp
    kline/klinedata/PriceScale.h
    kline/klinedata/detail/TechParams.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/klinedata/BarSearchTest.cpp
    tests/kline/klinedata/ChipTest.cpp
    tests/kline/klinedata/ExRightsTest.cpp
    tests/kline/klinedata/KLineDataTest.cpp
    tests/kline/klinedata/KLineDatesTest.cpp
    tests/kline/klinedata/KLineViewTest.cpp
    tests/kline/klinedata/PeriodFoldTest.cpp
    tests/kline/klinedata/PriceScaleTest.cpp
)
