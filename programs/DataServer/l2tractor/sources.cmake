# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2tractor/TractorServices.cpp
    l2tractor/TractorServices.h
)
target_sources(dataserver_tests PRIVATE
    tests/TractorServicesTest.cpp
)
