# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/address/detail/ComponentLink.h
    general/address/ZorAddressItem.cpp
    general/address/ZorAddressItem.h
    general/address/ZorAddressNotice.cpp
    general/address/ZorAddressNotice.h
    general/address/ZorKeyPress.cpp
    general/address/ZorKeyPress.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/address/ZorAddressItemTest.cpp
    tests/general/address/ZorAddressNoticeTest.cpp
    tests/general/address/ZorKeyPressTest.cpp
)
