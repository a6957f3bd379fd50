/*
 * Supplies the names of the firms, people and holders that appear in fund data. Firms and name
 * parts stand in constant tables, and callers reach them by position or through draws. People at a
 * firm are not stored: their names are drawn again at each call from a seed made of the firm and
 * the role, which gives the same answer every time. Because positions and draws select the
 * entries, reordering or resizing a table changes the names already given to funds.
 */
#include "DataServer/fundinfo/FundNames.h"

#include <iterator>

namespace dataserver {
namespace {

// Brands have exactly two characters, as fundFirmKey requires, and differ across all three firm
// tables, so that no two firms share a key. The last number is in ten thousands of yuan: 15000
// means 150 million.
constexpr FundFirm fundManagerFirms[] = {
    {u"泓岸", u"泓岸基金管理有限公司", u"Hong'an Fund Management Co., Ltd.", u"上海市浦东新区", u"岚川路188号", 15000},
    {u"岚川", u"岚川基金管理有限公司", u"Lanchuan Fund Management Co., Ltd.", u"深圳市福田区", u"锦屿大道66号", 12000},
    {u"锦屿", u"锦屿基金管理有限公司", u"Jinyu Fund Management Co., Ltd.", u"北京市西城区", u"霁川街28号", 20000},
    {u"霁川", u"霁川基金管理有限公司", u"Jichuan Fund Management Co., Ltd.", u"上海市浦东新区", u"松汀路500号", 10000},
    {u"松汀", u"松汀基金管理有限公司", u"Songting Fund Management Co., Ltd.", u"深圳市南山区", u"鹭洲路9号", 13000},
    {u"鹭洲", u"鹭洲基金管理有限公司", u"Luzhou Fund Management Co., Ltd.", u"北京市朝阳区", u"檀溪路18号", 25000},
    {u"檀溪", u"檀溪基金管理有限公司", u"Tanxi Fund Management Co., Ltd.", u"上海市黄浦区", u"远岫路77号", 11000},
    {u"远岫", u"远岫基金管理有限公司", u"Yuanxiu Fund Management Co., Ltd.", u"深圳市福田区", u"泓岸路266号", 16000},
};

// In the same unit as the managers' table, so 3500000 is 35 billion yuan.
constexpr FundFirm fundCustodianFirms[] = {
    {u"岫原", u"岫原银行股份有限公司", u"Xiuyuan Bank Co., Ltd.", u"北京市西城区", u"岫原大街1号", 3500000},
    {u"溪岚", u"溪岚银行股份有限公司", u"Xilan Bank Co., Ltd.", u"上海市浦东新区", u"溪岚路100号", 2800000},
    {u"泓泽", u"泓泽银行股份有限公司", u"Hongze Bank Co., Ltd.", u"深圳市福田区", u"泓泽大道8号", 1900000},
    {u"澄屿", u"澄屿银行股份有限公司", u"Chengyu Bank Co., Ltd.", u"北京市东城区", u"澄屿街36号", 2400000},
    {u"檀川", u"檀川银行股份有限公司", u"Tanchuan Bank Co., Ltd.", u"上海市黄浦区", u"檀川路58号", 1600000},
    {u"沐溪", u"沐溪银行股份有限公司", u"Muxi Bank Co., Ltd.", u"深圳市罗湖区", u"沐溪路21号", 1200000},
};

constexpr FundFirm fundBrokerFirms[] = {
    {u"鸿屿", u"鸿屿证券股份有限公司", u"Hongyu Securities Co., Ltd.", u"上海市浦东新区", u"鸿屿路16号", 600000},
    {u"澄岸", u"澄岸证券股份有限公司", u"Cheng'an Securities Co., Ltd.", u"深圳市福田区", u"澄岸大道99号", 450000},
    {u"岚泽", u"岚泽证券股份有限公司", u"Lanze Securities Co., Ltd.", u"北京市西城区", u"岚泽街5号", 520000},
    {u"霁屿", u"霁屿证券股份有限公司", u"Jiyu Securities Co., Ltd.", u"上海市静安区", u"霁屿路300号", 380000},
    {u"松岚", u"松岚证券股份有限公司", u"Songlan Securities Co., Ltd.", u"深圳市南山区", u"松岚路12号", 410000},
    {u"云溪", u"云溪证券股份有限公司", u"Yunxi Securities Co., Ltd.", u"北京市朝阳区", u"云溪路45号", 330000},
};

// Twenty surnames with sixteen given names make 320 different names, so two people may well share
// one.
constexpr const char16_t* fundSurnames[] = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"赵", u"黄", u"周", u"吴",
                                            u"徐", u"孙", u"胡", u"朱", u"高", u"林", u"何", u"郭", u"马", u"罗"};
constexpr const char16_t* fundGivenNames[] = {u"远航", u"思齐", u"嘉树", u"明澄", u"若岚", u"景行", u"泽宇", u"书言",
                                              u"安澜", u"知远", u"清和", u"怀瑾", u"予安", u"亦舟", u"承平", u"启元"};

// Holders of fund units: each brand with each kind of institution or product.
constexpr const char16_t* fundHolderBrands[] = {u"瀚屿", u"清岚", u"澜泽", u"嵘川", u"朗汀", u"栖鹭", u"沐岫", u"霖洲"};
constexpr const char16_t* fundHolderKinds[] = {
    u"人寿保险股份有限公司－分红－个人分红", u"证券股份有限公司", u"资产管理有限公司－稳健1号资产管理计划",
    u"信托有限责任公司－集合资金信托计划",   u"养老保险股份有限公司－企业年金计划",
};
// Stops the build when a table grows or shrinks without the constant. Otherwise fundHolderName
// could read past a table, or some names would never be used.
static_assert(std::size(fundHolderBrands) * std::size(fundHolderKinds) == fundHolderNameCount);

}  // namespace

// The span looks into a constant table that lasts as long as the program, so callers may keep
// references to its firms.
std::span<const FundFirm> fundManagers()
{
    return fundManagerFirms;
}

std::span<const FundFirm> fundCustodians()
{
    return fundCustodianFirms;
}

std::span<const FundFirm> fundBrokers()
{
    return fundBrokerFirms;
}

QString drawnPersonName(SeededDraws& draws)
{
    // Drawn in two statements to fix the order, surname first. Inside one expression the compiler
    // could choose either order, and the names could change with it.
    const quint64 surname = draws.below(std::size(fundSurnames));
    const quint64 given = draws.below(std::size(fundGivenNames));
    return QString::fromUtf16(fundSurnames[surname]) + QString::fromUtf16(fundGivenNames[given]);
}

quint64 fundFirmKey(const FundFirm& firm)
{
    // Each character fills 16 bits, so the two cannot overlap: 0x6CD3 and 0x5CB8 give 0x6CD35CB8.
    return quint64(firm.brand[0]) << 16 | quint64(firm.brand[1]);
}

QString firmPerson(quint64 seed, const FundFirm& firm, FirmRole role)
{
    // A fresh series for each call, so the result does not depend on who was asked for before. The
    // role's number is part of the seed; renumbering FirmRole would rename people.
    SeededDraws draws(drawSeed(seed, DrawPurpose::Funds, fundFirmKey(firm), quint64(role)));
    return drawnPersonName(draws);
}

QString fundHolderName(int index)
{
    const std::size_t brands = std::size(fundHolderBrands);
    // The brand changes fastest: index 13 gives brand 13 % 8 = 5 and kind 13 / 8 = 1, 栖鹭证券股份有限公司.
    // An index below 0 or from 40 up would read outside the tables.
    return QString::fromUtf16(fundHolderBrands[std::size_t(index) % brands])
           + QString::fromUtf16(fundHolderKinds[std::size_t(index) / brands]);
}

}  // namespace dataserver
