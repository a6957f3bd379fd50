# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    shellfiles/CodeListFiles.cpp
    shellfiles/LocalWeb.cpp
    shellfiles/StatusBarFiles.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/CodeListFilesTest.cpp
    tests/StatusBarFilesTest.cpp
)
