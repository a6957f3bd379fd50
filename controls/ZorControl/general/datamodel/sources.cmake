# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/datamodel/CommonData.cpp
    general/datamodel/CommonData.h
    general/datamodel/DMCommon.cpp
    general/datamodel/DMCommon.h
    general/datamodel/DMComponent.cpp
    general/datamodel/DMComponent.h
    general/datamodel/DMConnection.cpp
    general/datamodel/DMConnection.h
    general/datamodel/DMConst.h
    general/datamodel/DMData.cpp
    general/datamodel/DMData.h
    general/datamodel/DMDataBase.cpp
    general/datamodel/DMDataBase.h
    general/datamodel/DMDataItem.cpp
    general/datamodel/DMDataItem.h
    general/datamodel/DMDataSet.cpp
    general/datamodel/DMDataSet.h
    general/datamodel/DMDataSource.cpp
    general/datamodel/DMDataSource.h
    general/datamodel/DMLabel.cpp
    general/datamodel/DMLabel.h
    general/datamodel/DMStructure.cpp
    general/datamodel/DMStructure.h
    general/datamodel/FieldEncode.cpp
    general/datamodel/FieldEncode.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/datamodel/CommonDataTest.cpp
    tests/general/datamodel/DMRecordTest.cpp
    tests/general/datamodel/DMCommonTest.cpp
    tests/general/datamodel/DMConnectionTest.cpp
    tests/general/datamodel/DMLabelTest.cpp
    tests/general/datamodel/FakeRole.h
    tests/general/datamodel/TestRecords.h
)
