# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/notice/AsynDownDataNoticeRole.cpp
    general/notice/AsynDownDataNoticeRole.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/notice/AsynDownDataNoticeRoleTest.cpp
)
