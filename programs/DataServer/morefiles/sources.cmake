# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    morefiles/ShowMoreFiles.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/ShowMoreFilesTest.cpp
)
