/*
 * Builds the industry, region, concept and new-industry boards from fixed tables and assigns the A
 * shares of a universe to them, by words in the name or by seeded draws. All boards are added
 * first, kind by kind, because shares are then joined to them by position in that sequence. Boards
 * and their member lists are parallel vectors, with hashes leading from sub type ids and code
 * numbers to positions. The result depends on the tables, the order of the securities and the
 * seed, so a change to any of these can move shares between boards.
 */
#include "DataServer/market/Boards.h"

#include "DataServer/market/MarketType.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <iterator>

namespace dataserver {
namespace {

// An industry under both classifications, and the words of a company name that
// place a well-known company in it; the first sector whose word a name holds wins.
struct Sector {
    const char16_t* industry;
    const char16_t* newIndustry;
    const char16_t* keywords;  // separated by blanks
    bool financial = false;    // banks, brokers and insurers, whose statements have their own form
};

// Row order matters twice. A name with words of several rows goes to the first: 平安银行 holds 银行 and
// 平安 and lands in the banks, not the insurers. A row's position also gives its boards their ids,
// so new rows belong at the end if existing ids are to stay. Where a word list runs over two
// literals, the first must end in a blank, or the words at the seam would fuse.
constexpr Sector sectors[] = {
    {u"货币金融服务", u"银行", u"银行", true},
    {u"资本市场服务", u"证券", u"证券 国泰君安 中金公司", true},
    {u"保险业", u"保险", u"平安 人寿 太保", true},
    {u"酒、饮料和精制茶制造业", u"白酒", u"茅台 五粮液 老窖 汾酒 洋河 古井"},
    {u"医药制造业", u"医药生物", u"医药 医疗 生物 药 片仔癀 长春高新 眼科 检测 爱美客"},
    {u"电力、热力生产和供应业", u"电力", u"电力 华能 水电 核电 三峡能源"},
    {u"汽车制造业", u"汽车", u"汽车 上汽 比亚迪 长安 潍柴 西威"},
    {u"电气机械和器材制造业", u"电力设备",
     u"锂 宁德 隆基 通威 阳光电源 天合 晶科 大全 锦浪 电工 南瑞 时代电气 先导 恩捷 派能 容百 格力 美的 海尔"},
    {u"计算机、通信和其他电子设备制造业", u"电子",
     u"电子 光电 微 芯 半导体 兆易 韦尔 闻泰 京东方 立讯 歌尔 海康 大华 电路 中兴 传音 蓝思 三环 工业富联 华兴 澜起 中微 寒武纪 "
     u"海光 沪硅 北方华创 中环 TCL 旭创 石头 联影"},
    {u"软件和信息技术服务业", u"计算机", u"软件 网络 讯飞 办公 紫光股份 浪潮 用友 网宿 中控 通号"},
    {u"土木工程建筑业", u"建筑装饰", u"中国建筑 中铁 铁建 交建"},
    {u"交通运输、仓储和邮政业", u"交通运输", u"机场 航空 国航 上港 铁路 海控 顺丰"},
    {u"采矿业", u"石油石化与采掘", u"中国石油 中国石化 神华 煤 矿 稀土 钼"},
    {u"房地产业", u"房地产", u"万科 保利 蛇口 华侨城"},
    {u"食品制造业", u"食品饮料", u"伊利 海天 双汇 金龙鱼"},
    {u"农、林、牧、渔业", u"农林牧渔", u"牧原 温氏 新希望 海大"},
    {u"电信、广播电视和卫星传输服务", u"通信", u"移动 电信 联通"},
    {u"专用设备制造业", u"机械设备", u"三一 中联 徐工 机器人 船舶 中车 晶盛 汇川 沈飞 西飞 航发"},
    {u"化学原料和化学制品制造业", u"基础化工", u"化学 化工 石化 新和成 雨虹 建材 水泥 钢"},
    {u"商务服务业", u"传媒", u"传媒 芒果 中免 华侨"},
};

// A concept or a region board, and the words that place a well-known company in it.
struct Theme {
    const char16_t* name;
    const char16_t* keywords;
};

// Unlike sectors and regions, the rows here don't compete: a name joins each concept it has a word
// of.
constexpr Theme conceptThemes[] = {
    {u"新能源汽车", u"锂 宁德 比亚迪 亿纬 恩捷 先导 容百 长城汽车 上汽 德赛西威"},
    {u"半导体", u"芯 微 半导体 北方华创 沪硅 寒武纪 海光 三安 韦尔 兆易 澜起 紫光国微"},
    {u"光伏", u"隆基 通威 阳光电源 天合 晶科 大全 锦浪 中环 特变"},
    {u"人工智能", u"讯飞 寒武纪 海康 大华 机器人 浪潮 工业富联 旭创 海光"},
    {u"消费电子", u"立讯 歌尔 蓝思 传音 工业富联 石头"},
    {u"创新药", u"恒瑞 药明 泰格 智飞 沃森 华东医药"},
    {u"中字头", u"中国 中信 中金 中远 中航 中联 中兴"},
    {u"高股息", u"银行 长江电力 神华 大秦 陕西煤业 中国移动 双汇"},
};

constexpr Theme regionThemes[] = {
    {u"广东", u"平安 招商 万科 比亚迪 中兴 TCL 华侨城 格力 美的 迈瑞 汇川 顺丰 广发 南方航空 立讯 海大 白云机场 "
              u"深南 德赛 分众 华测 三环 亿纬"},
    {u"上海", u"上海 上港 上汽 浦发 交通银行 宝钢 海通 国泰君安 中微 沪硅 韦尔 联影 药明 太保 中芯 船舶 澜起 网宿 金龙鱼"},
    {u"北京", u"中国 中信 中金 国电 华能 京东方 用友 北方 国航 神华 三峡 龙源 金山 寒武纪 海光 航发 农业银行 工商银行 "
              u"建设银行 民生银行 华夏银行 紫光股份 北新 爱美客 乐普 雨虹"},
    {u"浙江", u"海康 大华 中控 新和成 荣盛 恒力 容百 华东医药 泰格 闻泰 晶盛 锦浪"},
    {u"江苏", u"恒瑞 徐工 洋河 华泰 天合 先导 华兴"},
    {u"福建", u"宁德 兴业 紫金 片仔癀 三安"},
    {u"山东", u"潍柴 海尔 歌尔 万华 旭创"},
    {u"四川", u"五粮液 老窖 通威 新希望"},
};

constexpr int industryIndexBase = 888000;
constexpr int newIndustryIndexBase = 888500;
constexpr int subTypeIdsPerKind = 1000;
constexpr int conceptOdds = 10;  // a generated A share is in each concept with odds 1 in this

// Index codes stay in 888xxx and apart, so a new-industry board's sub type id
// (its index code) stays below every other kind's; those stay within their
// kind's thousand.
static_assert(std::size(sectors) < newIndustryIndexBase - industryIndexBase);
// The highest new-industry code is the base plus the number of sectors, as serials start at 1.
static_assert(newIndustryIndexBase + std::size(sectors) <= 888999);
static_assert(std::size(sectors) < subTypeIdsPerKind);

bool nameHoldsOneOf(const QString& name, const char16_t* keywords)
{
    // Empty parts must be skipped: every name contains the empty word, so a doubled blank would
    // otherwise match them all.
    for (QStringView word : QStringView(keywords).tokenize(u' ', Qt::SkipEmptyParts))
        if (name.contains(word))
            return true;
    return false;
}

template <typename Rule, std::size_t count>
std::optional<qsizetype> firstPlacing(const Rule (&rules)[count], const QString& name)
{
    for (std::size_t i = 0; i < count; ++i)
        if (nameHoldsOneOf(name, rules[i].keywords))
            return qsizetype(i);
    return std::nullopt;
}

QString indexCode(int base, qsizetype serial)
{
    return QString::number(base + serial);
}

// Places each A share; a well-known company by its name, every other one by
// draws from one seeded engine, each draw a statement of its own so that their
// order, and with it the boards, is fixed.
class Placer {
public:
    // The purpose goes into the seed along with the caller's number, and the one engine then
    // serves all shares in turn.
    explicit Placer(quint64 seed) : draws_(drawSeed(seed, DrawPurpose::Boards)) {}

    qsizetype sector(const Security& security) { return place(sectors, security); }
    qsizetype region(const Security& security) { return place(regionThemes, security); }

    std::vector<qsizetype> concepts(const Security& security)
    {
        std::vector<qsizetype> chosen;
        for (std::size_t i = 0; i < std::size(conceptThemes); ++i) {
            // A generated share takes one draw per concept, whether it gets in or not; a
            // well-known one takes none here.
            const bool in = security.generated ? draw(conceptOdds) == 0
                                               : nameHoldsOneOf(security.name, conceptThemes[i].keywords);
            if (in)
                chosen.push_back(qsizetype(i));
        }
        return chosen;
    }

private:
    quint64 draw(quint64 below) { return draws_.below(below); }

    template <typename Rule, std::size_t count>
    qsizetype place(const Rule (&rules)[count], const Security& security)
    {
        // A well-known company whose name holds no listed word falls through to a draw, so that it
        // still gets a board. Adding a word for it removes that draw and so shifts the draws of
        // the shares after it.
        if (!security.generated)
            if (const std::optional<qsizetype> placed = firstPlacing(rules, security.name))
                return *placed;
        // count is deduced from the table, so a new row joins the draw by itself, but changes what
        // the same seed yields.
        return qsizetype(draw(count));
    }

    SeededDraws draws_;
};

}  // namespace

bool isFinancialIndustry(QStringView industryName)
{
    // Only the industry name is compared, and in full: 货币金融服务 is financial, while its new-industry
    // name 银行 is not found.
    return std::any_of(std::begin(sectors), std::end(sectors), [industryName](const Sector& sector) {
        return sector.financial && industryName == QStringView(sector.industry);
    });
}

Boards Boards::make(const Universe& universe, quint64 seed)
{
    Boards boards;
    // Serials count from 0 and index codes from 1, so the first industry board gets 888001 and the
    // first new-industry board 888501.
    for (qsizetype i = 0; i < qsizetype(std::size(sectors)); ++i)
        boards.add(BoardKind::Industry, i, sectors[i].industry, indexCode(industryIndexBase, i + 1));
    for (qsizetype i = 0; i < qsizetype(std::size(regionThemes)); ++i)
        boards.add(BoardKind::Region, i, regionThemes[i].name, QString());
    for (qsizetype i = 0; i < qsizetype(std::size(conceptThemes)); ++i)
        boards.add(BoardKind::Concept, i, conceptThemes[i].name, QString());
    for (qsizetype i = 0; i < qsizetype(std::size(sectors)); ++i)
        boards.add(BoardKind::NewIndustry, i, sectors[i].newIndustry, indexCode(newIndustryIndexBase, i + 1));

    // Positions of the first board of each kind, which must follow the order of the add() loops
    // above. With 20 sectors, 8 regions and 8 concepts they are 20, 28 and 36; industry boards
    // start at 0, so a sector's index is its board's position.
    const qsizetype regionsFrom = qsizetype(std::size(sectors));
    const qsizetype conceptsFrom = regionsFrom + qsizetype(std::size(regionThemes));
    const qsizetype newIndustriesFrom = conceptsFrom + qsizetype(std::size(conceptThemes));
    Placer placer(seed);
    for (const Security& security : universe.securities()) {
        // Recorded before the A share test, so that boardsOf() answers other securities with an
        // empty list, not an error.
        boards.listed_.insert(security.codeNumber());
        if (!market_type::isAShare(security.marketType))
            continue;
        // One result serves both classifications, so a share's industry and new-industry boards
        // come from the same row. These three calls share the engine; swapping them would change
        // the boards of a given seed.
        const qsizetype sector = placer.sector(security);
        const std::vector<qsizetype> chosenConcepts = placer.concepts(security);
        const qsizetype region = placer.region(security);
        boards.join(sector, security.codeNumber());
        for (qsizetype conceptIndex : chosenConcepts)
            boards.join(conceptsFrom + conceptIndex, security.codeNumber());
        boards.join(regionsFrom + region, security.codeNumber());
        boards.join(newIndustriesFrom + sector, security.codeNumber());
    }
    // Members arrive in the universe's order; members() promises ascending code numbers.
    for (std::vector<qint32>& members : boards.members_)
        std::sort(members.begin(), members.end());
    return boards;
}

void Boards::add(BoardKind kind, qsizetype serial, const char16_t* name, QString indexCode)
{
    Board board;
    board.kind = kind;
    const quint64 number = quint64(serial) + 1;
    // For 888501 the sub type id is 888501 and the old sub id "N88501". Both are read from
    // indexCode, so this must come before it is moved away below.
    if (kind == BoardKind::NewIndustry) {
        // Its index's code as a number, and "N" with that code after its first digit.
        board.subTypeId = indexCode.toULongLong();
        board.oldSubId = u'N' + indexCode.mid(1);
    } else {
        // The second region board gets 902 * 1000 + 2 = 902002 and the old sub id "2".
        board.subTypeId = quint64(kind) * subTypeIdsPerKind + number;
        board.oldSubId = QString::number(number);
    }
    board.indexCode = std::move(indexCode);
    board.name = QString::fromUtf16(name);
    // The size before the push is the new board's position. members_ grows by one entry with each
    // board, so one position fits both vectors.
    indexBySubTypeId_.insert(board.subTypeId, qsizetype(boards_.size()));
    boards_.push_back(std::move(board));
    members_.emplace_back();
}

void Boards::join(qsizetype boardIndex, qint32 codeNumber)
{
    // Both directions are recorded together, so members() and boardsOf() agree.
    members_[boardIndex].push_back(codeNumber);
    boardIndexesByCode_[codeNumber].push_back(boardIndex);
}

std::vector<const Board*> Boards::boardsOfKind(BoardKind kind) const
{
    // The pointers lead into boards_ and must not outlive this object.
    std::vector<const Board*> found;
    for (const Board& board : boards_)
        if (board.kind == kind)
            found.push_back(&board);
    return found;
}

const Board* Boards::find(quint64 subTypeId, QString* error) const
{
    const auto found = indexBySubTypeId_.constFind(subTypeId);
    if (found != indexBySubTypeId_.cend())
        return &boards_[*found];
    if (error)
        *error = QStringLiteral("no board with sub type id %1").arg(subTypeId);
    return nullptr;
}

const Board* Boards::find(BoardKind kind, QStringView boardId) const
{
    // Old sub ids repeat across kinds ("1" is the first industry, region and concept board), hence
    // the test of the kind. For regions, "2" and "902002" find the same board.
    for (const Board& board : boards_)
        if (board.kind == kind && (board.oldSubId == boardId || QString::number(board.subTypeId) == boardId))
            return &board;
    return nullptr;
}

std::optional<std::vector<qint32>> Boards::members(quint64 subTypeId, QString* error) const
{
    // find() also fills in error; once it succeeds, the id is known to be in the hash. The caller
    // gets a copy of the list.
    if (!find(subTypeId, error))
        return std::nullopt;
    return members_[indexBySubTypeId_.value(subTypeId)];
}

std::optional<std::vector<const Board*>> Boards::boardsOf(qint32 codeNumber, QString* error) const
{
    if (!listed_.contains(codeNumber)) {
        if (error)
            *error = QStringLiteral("no security with code number %1").arg(codeNumber);
        return std::nullopt;
    }
    std::vector<const Board*> found;
    // A listed security that joined no board has no entry, and value() then gives an empty vector
    // without adding one.
    for (qsizetype index : boardIndexesByCode_.value(codeNumber))
        found.push_back(&boards_[index]);
    return found;
}

}  // namespace dataserver
