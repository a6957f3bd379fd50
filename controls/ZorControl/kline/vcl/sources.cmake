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
    kline/vcl/KLineVcl.cpp
    kline/vcl/KLineVcl.h
    kline/vcl/KLineVclEvents.h
    kline/vcl/KLineVclKeys.cpp
    kline/vcl/KLineVclMouse.cpp
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/vcl/KLineDragsTest.cpp
    tests/kline/vcl/KLineHitTestsTest.cpp
    tests/kline/vcl/KLineKeysTest.cpp
    tests/kline/vcl/KLinePositionsTest.cpp
    tests/kline/vcl/KLineVclTest.cpp
    tests/kline/vcl/KLineVclReentryTest.cpp
)
