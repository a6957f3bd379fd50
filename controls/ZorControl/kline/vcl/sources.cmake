# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/vcl/KLineDrags.cpp
    kline/vcl/KLineDrags.h
    kline/vcl/KLineHitTests.cpp
    kline/vcl/KLineHitTests.h
    kline/vcl/KLineKeys.cpp
    kline/vcl/KLineKeys.h
    kline/vcl/KLinePositions.cpp
    kline/vcl/KLinePositions.h
)
list(APPEND ZORCONTROL_TESTS
)
