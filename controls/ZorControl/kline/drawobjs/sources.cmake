# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    kline/drawobjs/BaseDrawObject.cpp
    kline/drawobjs/BaseDrawObject.h
    kline/drawobjs/DrawCenter.cpp
    kline/drawobjs/DrawCenter.h
    kline/drawobjs/DrawFiles.cpp
    kline/drawobjs/detail/DrawFiles.h
    kline/drawobjs/detail/DrawObjectOf.h
    kline/drawobjs/detail/DrawRecords.h
    kline/drawobjs/KLineDrawInfo.cpp
    kline/drawobjs/KLineDrawInfo.h
    kline/drawobjs/XorCanvas.cpp
    kline/drawobjs/XorCanvas.h
)
list(APPEND ZORCONTROL_TESTS
    tests/kline/drawobjs/KLineDrawInfoTest.cpp
    tests/kline/drawobjs/BaseDrawObjectTest.cpp
    tests/kline/drawobjs/DrawFilesTest.cpp
    tests/kline/drawobjs/DrawCenterTest.cpp
)
