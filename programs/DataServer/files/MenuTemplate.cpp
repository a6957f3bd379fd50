/*
 * Turns a tab-separated menu source into the data packet of a menu tree. MenuSource reads the
 * lines, creates the groups named in each caption path on first sight and collects rows whose
 * index later serves as their ID. packetOf then writes the root and the rows in that order. Faults
 * travel up as text: the first one stops the reading, and menuTemplatePacket returns it without
 * building a packet.
 */
#include "DataServer/files/MenuTemplate.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// The fields' sizes in GBK bytes; a group's caption is also its entries'
// ParentMenuName.
constexpr qsizetype CaptionBytes = 30;
constexpr qsizetype GroupCaptionBytes = 20;
constexpr qsizetype AddressBytes = 30;
constexpr qsizetype ParamBytes = 50;

constexpr int GroupAddress = -1;
constexpr int UnnumberedAddress = 0;

// Measured after conversion, since a Chinese character takes two bytes in GBK: a group caption of
// 20 bytes holds ten of them.
bool fits(const QString& text, qsizetype bytes)
{
    return classlib::toGbk(text).size() <= bytes;
}

// A parent is added before its children, so parent is smaller than the row's own index.
struct MenuRow {
    int parent = -1;  // a row's index; -1 at the top
    QString caption;
    QString address;  // empty for a group
    QString param;
    bool radio = false;
};

// The rows of a source, read line by line; the first fault ends it.
class MenuSource {
public:
    bool read(const QString& source)
    {
        const QStringList lines = source.split(u'\n');
        for (qsizetype number = 0; number < lines.size(); ++number) {
            QString line = lines[number];
            // Takes the rest of a Windows line ending off, which would otherwise end up in the
            // last field.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (const std::optional<QString> fault = addEntry(line.split(u'\t'))) {
                // Skipped lines count too, so the number matches what an editor shows.
                error_ = QStringLiteral("line %1: %2").arg(number + 1).arg(*fault);
                return false;
            }
        }
        return true;
    }

    const std::vector<MenuRow>& rows() const { return rows_; }
    const QString& error() const { return error_; }

private:
    enum class Kind { Group, Entry };
    struct Known {
        Kind kind;
        int row;
    };

    // Returns the fault, or nothing on success. The entry's own fields are checked before any
    // group is made for it.
    std::optional<QString> addEntry(const QStringList& fields)
    {
        if (fields.size() < 2 || fields.size() > 4)
            return QStringLiteral("an entry is a caption path, an address name, a parameter and a radio flag");
        const QString& path = fields[0];
        const QStringList captions = path.split(u'|');
        // value() gives an empty string for a field left out, so the parameter and the flag may be
        // missing at the line's end.
        MenuRow entry{-1, captions.back(), fields[1], fields.value(2), fields.value(3) == u"1"};
        // An empty address must not get through: it is what marks a row as a group later. An empty
        // caption arises from paths such as "A||B" or a trailing "|".
        if (captions.contains(QString()) || entry.address.isEmpty())
            return QStringLiteral("an empty caption or address name");
        if (!QStringList({QString(), QStringLiteral("0"), QStringLiteral("1")}).contains(fields.value(3)))
            return QStringLiteral("the radio flag is 1, 0 or nothing");
        if (!fits(entry.caption, CaptionBytes) || !fits(entry.address, AddressBytes) || !fits(entry.param, ParamBytes))
            return QStringLiteral("a text longer than its field");
        // Catches an entry whose path was already used, either by another entry or as a group of
        // an earlier line.
        if (const auto found = known_.constFind(path); found != known_.cend())
            return found->kind == Kind::Group ? QStringLiteral("the entry %1 stands where a group is").arg(path)
                                              : QStringLiteral("the path %1 is given twice").arg(path);
        // Walks the path from the top and leaves out the last caption: for "A|B|C" it finds or
        // makes "A", then "A|B" below it, and the entry's parent ends as the row of "A|B".
        for (qsizetype depth = 1; depth < captions.size(); ++depth) {
            const std::variant<int, QString> group = groupOf(captions.first(depth), entry.parent);
            if (const QString* fault = std::get_if<QString>(&group))
                return *fault;
            entry.parent = std::get<int>(group);
        }
        // Added only after its groups, which keeps parents ahead of children in the rows.
        known_.insert(path, {Kind::Entry, add(std::move(entry))});
        return std::nullopt;
    }

    // The row of the group of that path below parent, made when new.
    std::variant<int, QString> groupOf(const QStringList& captions, int parent)
    {
        // Groups are looked up by their full path, so the same path on a later line leads back to
        // the same row.
        const QString path = captions.join(u'|');
        if (const auto found = known_.constFind(path); found != known_.cend()) {
            if (found->kind == Kind::Entry)
                return QStringLiteral("the entry %1 stands where a group is").arg(path);
            return found->row;
        }
        const QString& caption = captions.back();
        if (!fits(caption, GroupCaptionBytes))
            return QStringLiteral("the group caption %1 is longer than its field").arg(caption);
        // Captions must be unique across the whole menu, not just below one parent: "A|X" and
        // "B|X" cannot both be groups, because ParentMenuName holds the caption alone.
        if (groupCaptions_.contains(caption))
            return QStringLiteral("two groups are captioned %1").arg(caption);
        groupCaptions_.insert(caption);
        const int row = add({parent, caption, {}, {}, false});
        known_.insert(path, {Kind::Group, row});
        return row;
    }

    int add(MenuRow row)
    {
        rows_.push_back(std::move(row));
        // The new row's index, which becomes its ID in the packet; rows are never removed or
        // moved, so it stays right.
        return static_cast<int>(rows_.size()) - 1;
    }

    std::vector<MenuRow> rows_;
    QHash<QString, Known> known_;         // by caption path
    QSet<QString> groupCaptions_;
    QString error_;
};

QByteArray packetOf(const std::vector<MenuRow>& rows)
{
    classlib::DataPacket packet;
    // Each row pushed below must list its values in this order.
    packet.fields = {{QStringLiteral("ID"), FieldType::Integer},
                     {QStringLiteral("ParentID"), FieldType::Integer},
                     {QStringLiteral("MenuName"), FieldType::String, CaptionBytes},
                     {QStringLiteral("ParentMenuName"), FieldType::String, GroupCaptionBytes},
                     {QStringLiteral("AddressNo"), FieldType::Integer},
                     {QStringLiteral("AddressName"), FieldType::String, AddressBytes},
                     {QStringLiteral("ParamValue"), FieldType::String, ParamBytes},
                     {QStringLiteral("IsRadioMenu"), FieldType::Integer},
                     {QStringLiteral("AddressIsOk"), FieldType::Integer}};
    // Its ID of -1 is the same value that top rows have as parent, which hangs them below the
    // root.
    packet.rows.push_back({-1, -1, QStringLiteral("Root"), QString(), GroupAddress, QString(), QString(), 0, 1});
    for (std::size_t id = 0; id < rows.size(); ++id) {
        const MenuRow& row = rows[id];
        const bool group = row.address.isEmpty();
        // The parent is checked first because -1 is no index into rows; top rows get an empty
        // parent name.
        packet.rows.push_back({int(id), row.parent, row.caption, row.parent < 0 ? QString() : rows[row.parent].caption,
                               group ? GroupAddress : UnnumberedAddress, row.address, row.param, row.radio ? 1 : 0,
                               group ? 1 : 0});
    }
    return classlib::writeDataPacket(packet);
}

}  // namespace

std::optional<QByteArray> menuTemplatePacket(const QString& source, QString* error)
{
    MenuSource menu;
    if (!menu.read(source)) {
        // The caller may pass null when the reason does not matter.
        if (error)
            *error = menu.error();
        return std::nullopt;
    }
    return packetOf(menu.rows());
}

}  // namespace dataserver
