# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    companyfiles/CompanyFiles.cpp
    companyfiles/CompanyForecast.cpp
    companyfiles/MyStockFiles.cpp
    companyfiles/Shareholders.cpp
    companyfiles/StatisticsFiles.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/CompanyFilesTest.cpp
)
