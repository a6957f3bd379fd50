# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    stockfinance/CompanyStatements.cpp
    stockfinance/DividendFiles.cpp
    stockfinance/Dividends.cpp
    stockfinance/HolderFiles.cpp
    stockfinance/Holders.cpp
    stockfinance/IndicatorFiles.cpp
    stockfinance/RelatedFiles.cpp
    stockfinance/ReportPeriods.cpp
    stockfinance/StatementFiles.cpp
    stockfinance/StockFinanceKinds.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/StockFinanceFilesTest.cpp
)
