# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    fundinfo/FundArticlePackets.cpp
    fundinfo/FundArticles.cpp
    fundinfo/FundBooks.cpp
    fundinfo/FundHolderPackets.cpp
    fundinfo/FundHolders.cpp
    fundinfo/FundHoldings.cpp
    fundinfo/FundInfoKinds.cpp
    fundinfo/FundNames.cpp
    fundinfo/FundNetValues.cpp
    fundinfo/FundOutlines.cpp
    fundinfo/FundPackets.cpp
    fundinfo/FundPortfolioPackets.cpp
    fundinfo/FundProfile.cpp
    fundinfo/FundStatementPackets.cpp
    fundinfo/FundStatements.cpp
    fundinfo/FundValuePackets.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/FundInfoFilesTest.cpp
)
