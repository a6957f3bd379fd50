# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/qplfile/ContextThread.cpp
    general/qplfile/ContextThread.h
    general/qplfile/PendingDownloads.cpp
    general/qplfile/detail/PendingDownloads.h
    general/qplfile/QPLFile.cpp
    general/qplfile/QPLFile.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/qplfile/ContextThreadTest.cpp
    tests/general/qplfile/FileRoleTestSupport.h
    tests/general/qplfile/PendingDownloadsTest.cpp
    tests/general/qplfile/QPLFileTest.cpp
    tests/general/qplfile/QPLFileDownloadTest.cpp
)
