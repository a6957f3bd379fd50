/*
 * Implements the code service interface with constants, so that a test can instantiate it and
 * override only the answers it is about. No method calls another and the class holds no data: what
 * a setter receives is dropped, and the matching getter keeps its fixed answer. Texts, byte arrays
 * and lists come back empty, questions are answered with false, and numbers are 0 apart from the
 * market type lookups (-1) and GetSysMaker (30).
 */
#pragma once

// A stand-in for the host's data centre, for the tests that need one.
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace servicefakes {

using namespace ZorPlugInterface;

// A data centre without securities: every question gets the neutral answer.
// Tests override what they need (bring the other overloads in with using).
class NullCodeNumServices : public ICodeNumServices {
public:
    // Loads nothing, so the getters answer the same before and after this call.
    void OpenCodeListData() override {}
    // The text and number forms are separate virtual functions. A subclass that overrides one
    // hides the other from calls through the subclass type, though not from calls through the
    // interface; the using declaration brings it back. Overriding one also leaves the other's
    // answer as it is, so a test whose code takes both routes needs both.
    QString IntCodeNumToStr(const QString&) override { return {}; }
    QString IntCodeNumToStr(int) override { return {}; }
    QString AHIntCodeNumToStr(const QString&) override { return {}; }
    QString AHIntCodeNumToStr(int) override { return {}; }
    QString GetCodeCNum(const QString&) override { return {}; }
    QString GetCodeCNum(int) override { return {}; }
    QString GetCodeName(const QString&) override { return {}; }
    QString GetCodeName(int) override { return {}; }
    // Both arguments are ignored, so a known code with an unknown market can't be told from a
    // wholly unknown code.
    QString GetInnerCode(const QString&, const QString&) override { return {}; }
    QString GetInnerCode(int, int) override { return {}; }
    // The lookups between paired codes are empty in both directions. A test that overrides one
    // direction has to override the other as well if its code maps back, for example from an A
    // code to its H code and back again.
    QString GetHCodeFromACode(const QString&) override { return {}; }
    QString GetHCodeFromACode(int) override { return {}; }
    QString GetACodeFromHCode(const QString&) override { return {}; }
    QString GetACodeFromHCode(int) override { return {}; }
    QString GetWarrantFromACode(const QString&) override { return {}; }
    QString GetWarrantFromACode(int) override { return {}; }
    QString GetACodeFromWarrant(const QString&) override { return {}; }
    QString GetACodeFromWarrant(int) override { return {}; }
    // -1 differs from the 0 of GetCurMarketType, so code that compares a security's type with the
    // current one finds them unequal here (-1 against 0).
    int GetMarketType(const QString&) override { return -1; }
    int GetMarketType(int) override { return -1; }
    QString GetCurCodeNum() override { return {}; }
    // The code is not kept: GetCurCodeNum stays empty afterwards. A test that follows the current
    // code must override the setter and the getter together.
    void SetCurCodeNum(const QString&) override {}
    int GetLastCodeNum() override { return 0; }
    // Dropped too: after SetLastCodeNum(5), GetLastCodeNum still returns 0.
    void SetLastCodeNum(int) override {}
    int GetCurMarketType() override { return 0; }
    int GetCurCodeNumType() override { return 0; }
    QString GetDisplayCodeNum() override { return {}; }
    // The date and time getters return 0 whatever their setters were given, so code under test
    // that treats them as calendar values has to cope with 0.
    int GetLastRecDate() override { return 0; }
    void SetLastRecDate(int) override {}
    int GetRecDate() override { return 0; }
    void SetRecDate(int) override {}
    int GetRecTime() override { return 0; }
    void SetRecTime(int) override {}
    // These figures are 0, not NaN, so a missing value looks like a real zero. Code that divides
    // by the previous close gets an infinity or a NaN unless a test overrides this.
    double GetLastPrevClose(const QString&) override { return 0; }
    double GetLastLast5AV(const QString&) override { return 0; }
    double GetLastCirculation(const QString&) override { return 0; }
    // The three MarketTypeInfo forms leave the caller's record untouched, so it holds after the
    // call whatever it held before. Code that reads it afterwards sees its own initial values.
    void MarketTypeInfo(const QString&, TMarketTypeInfo&) override {}
    void MarketTypeInfo(int, TMarketTypeInfo&) override {}
    void MarketTypeInfoByType(int, TMarketTypeInfo&) override {}
    // The classifying questions mostly come in three forms: by code text, by code number and by
    // market type. None is derived from another, so a test that makes a security an index
    // overrides each form its code asks.
    bool IsIndexCode(const QString&) override { return false; }
    bool IsIndexCode(int) override { return false; }
    bool IsIndexCodeByType(int) override { return false; }
    bool IsIndex(const QString&) override { return false; }
    bool IsIndex(int) override { return false; }
    bool IsIndexByType(int) override { return false; }
    bool IsAStock(const QString&) override { return false; }
    bool IsAStock(int) override { return false; }
    bool IsAStockByType(int) override { return false; }
    bool IsBStock(const QString&) override { return false; }
    bool IsBStock(int) override { return false; }
    bool IsBStockByType(int) override { return false; }
    bool IsSh(const QString&) override { return false; }
    bool IsSh(int) override { return false; }
    bool IsShByType(int) override { return false; }
    // Not worked out from IsSh and IsIndex: a subclass that answers true to IsSh still gets false
    // here until it overrides this as well.
    bool IsShNoIdx(const QString&) override { return false; }
    bool IsShNoIdx(int) override { return false; }
    bool IsShNoIdxByType(int) override { return false; }
    bool IsSz(const QString&) override { return false; }
    bool IsSz(int) override { return false; }
    bool IsSzByType(int) override { return false; }
    bool IsSzNoIdx(const QString&) override { return false; }
    bool IsSzNoIdx(int) override { return false; }
    bool IsSzNoIdxByType(int) override { return false; }
    bool IsFund(const QString&) override { return false; }
    bool IsFund(int) override { return false; }
    bool IsFundByType(int) override { return false; }
    bool IsBond(const QString&) override { return false; }
    bool IsBond(int) override { return false; }
    bool IsBondByType(int) override { return false; }
    bool IsShBond(const QString&) override { return false; }
    bool IsShBond(int) override { return false; }
    bool IsShBondByType(int) override { return false; }
    bool IsWarrant(const QString&) override { return false; }
    bool IsWarrant(int) override { return false; }
    bool IsWarrantByType(int) override { return false; }
    bool IsAHCode(const QString&) override { return false; }
    bool IsAHCode(int) override { return false; }
    bool IsAHCodeByType(int) override { return false; }
    bool IsSZAH(const QString&) override { return false; }
    bool IsSZAH(int) override { return false; }
    // The by-type form has Code in its name where the two forms above have not, so an override
    // must spell it IsSZAHCodeByType; the override keyword catches a slip. The same goes for
    // IsSHAHCodeByType.
    bool IsSZAHCodeByType(int) override { return false; }
    bool IsSHAH(const QString&) override { return false; }
    bool IsSHAH(int) override { return false; }
    bool IsSHAHCodeByType(int) override { return false; }
    bool IsMulMarket(const QString&) override { return false; }
    bool IsMulMarket(int) override { return false; }
    bool IsMulMarketByType(int) override { return false; }
    bool IsHCode(const QString&) override { return false; }
    bool IsHCode(int) override { return false; }
    bool IsHCodeByType(int) override { return false; }
    bool IsHIndexCode(const QString&) override { return false; }
    bool IsHIndexCode(int) override { return false; }
    bool IsHIndexCodeByType(int) override { return false; }
    bool IsForiegnExchange(const QString&) override { return false; }
    bool IsForiegnExchange(int) override { return false; }
    bool IsForiegnExchangeByType(int) override { return false; }
    bool IsFuture(const QString&) override { return false; }
    bool IsFuture(int) override { return false; }
    bool IsFutureByType(int) override { return false; }
    bool IsInternationalIndex(const QString&) override { return false; }
    bool IsInternationalIndex(int) override { return false; }
    bool IsInternationalIndexByType(int) override { return false; }
    bool IsLevel2(const QString&) override { return false; }
    bool IsLevel2(int) override { return false; }
    bool IsLevel2ByType(int) override { return false; }
    bool IsLevel2Index(const QString&) override { return false; }
    bool IsLevel2Index(int) override { return false; }
    // Named by code number, not by type as in the neighbouring groups, so its argument is not a
    // market type.
    bool IsLevel2IndexByCodeNum(int) override { return false; }
    bool IsTopView(const QString&) override { return false; }
    bool IsTopView(int) override { return false; }
    bool IsAH(const QString&) override { return false; }
    bool IsAH(int) override { return false; }
    bool IsSubContract(const QString&) override { return false; }
    bool IsSubContract(int) override { return false; }
    void NextCodeNum() override {}
    void PriorCodeNum() override {}
    QString GetNextCodeNum() override { return {}; }
    QString GetPriorCodeNum() override { return {}; }
    // Agrees with the empty lists below. A subclass that returns codes from one of them should
    // raise this count too, or its answers contradict each other.
    int GetCodeListCount() override { return 0; }
    std::vector<int> GetCodeListByMarketType(int) override { return {}; }
    std::vector<int> GetCodeListByMarketTypes(const std::vector<int>&) override { return {}; }
    // The data getters return an array without bytes, not a stored table with no rows. Code that
    // loads a table from the result meets empty input, so a test that needs fields or rows must
    // supply them.
    QByteArray GetCodeTableCDS(const classlib::FilterExpression&) override { return {}; }
    QByteArray GetCodeListData() override { return {}; }
    QByteArray GetCodeListData(const std::vector<int>&) override { return {}; }
    QByteArray GetCodeTableSQL(const QString&, const QString&) override { return {}; }
    QByteArray GetCodeTableSQLEX(const QString&) override { return {}; }
    void SetCurBoardID(const QString&, const QString&, const QString&) override {}
    void SetCurBoardID(const QByteArray&) override {}
    QByteArray GetBoardData(const QString&, const QString&, const QString&) override { return {}; }
    QString GetCurBoardID() override { return {}; }
    QString GetCurSubID() override { return {}; }
    QString GetCurBoardCustomName() override { return {}; }
    QByteArray GetBoardInfoData() override { return {}; }
    QString GetBoardFromCodeNum(int) override { return {}; }
    QString GetNBoardFromCodeNum(int) override { return {}; }
    // Class numbers are 0 and class names empty, independently of each other; overriding the
    // number does not bring a name with it.
    int GetNIndustryClass(int) override { return 0; }
    QString GetNIndustryClassName(int) override { return {}; }
    QString GetNIndustryClassNamefromID(const QString&) override { return {}; }
    QString GetNIndustryCodeNum(const QString&) override { return {}; }
    int GetIndustryClass(int) override { return 0; }
    QString GetIndustryClassName(int) override { return {}; }
    QString GetIndustryClassNamefromID(int) override { return {}; }
    QByteArray GetCodeNumFromList(const QString&) override { return {}; }
    QByteArray GetCodeNumFromList(int) override { return {}; }
    QByteArray GetAllCodeNumFromList() override { return {}; }
    // The list is not stored, so NextCodeNum and PriorCodeNum have nothing to walk and
    // GetNextCodeNum stays empty.
    void SetCurSortList(const QStringList&) override {}
    void ChkCurSortList() override {}
    QString ChangeCodeCNumToCodeNum(const QString&) override { return {}; }
    QByteArray GetCodeListDataFromMarketType(int) override { return {}; }
    void OpenLevel2() override {}
    void CloseLevel2() override {}
    void InitSysMaker() override {}
    // The one number here that is neither 0 nor -1. InitSysMaker does not have to run first, and
    // GetSysMakerStr stays empty rather than giving 30 as text.
    int GetSysMaker() override { return 30; }
    QString GetSysMakerStr() override { return {}; }
    void InputStockRelaData() override {}
};

}  // namespace servicefakes
