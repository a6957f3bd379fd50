# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2dde/Level2TableServices.cpp
    l2dde/Level2TableServices.h
    l2dde/Level2Tables.cpp
    l2dde/Level2Tables.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2TableServicesTest.cpp
)
