# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/tabs/KvtTabList.cpp
    general/tabs/detail/KvtTabList.h
    general/tabs/KvtTabSet.cpp
    general/tabs/KvtTabSet.h
    general/tabs/TabAccelerators.cpp
    general/tabs/TabAccelerators.h
    general/tabs/OrientationFontSet.cpp
    general/tabs/detail/OrientationFontSet.h
    general/tabs/TabStrip.h
    general/tabs/VerticalText.cpp
    general/tabs/detail/VerticalText.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/tabs/KvtTabListTest.cpp
    tests/general/tabs/KvtTabSetTest.cpp
    tests/general/tabs/VerticalTextTest.cpp
)
