# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    stockinfo/CapitalChanges.cpp
    stockinfo/CompanyArticles.cpp
    stockinfo/CompanyNews.cpp
    stockinfo/CompanyProfile.cpp
    stockinfo/CompanyTimeline.cpp
    stockinfo/NewIssues.cpp
    stockinfo/QuarterlyReports.cpp
    stockinfo/ResultsSummary.cpp
    stockinfo/StockInfoKinds.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/StockInfoFilesTest.cpp
)
