/*
 * Refuses a typed board name at the first check it fails, in the order blank, too long, unsafe
 * characters, already taken, so the user sees one message at a time.
 */
#include "SectorQuotes/boardlist/BoardNames.h"

#include "classlib/Gbk.h"

#include <algorithm>

namespace SectorQuotes {

namespace {

// Characters no file name or menu path may hold, "=" that ends an ini key,
// and the comma and space the name field refuses.
const QString BoardNamesRefusedCharacters = QStringLiteral("\\/:*?\"<>|=, ");

bool BoardNamesIsUnsafe(const QString& name)
{
    // A leading ";" or "[" would make the ini line a comment or a section. The trim test also
    // refuses outer white space that the character list lacks, such as a full-width space.
    if (name.contains(QStringLiteral("..")) || name.startsWith(u';') || name.startsWith(u'[') || name != name.trimmed())
        return true;
    return std::ranges::any_of(name, [](QChar c) {
        return c.category() == QChar::Other_Control || BoardNamesRefusedCharacters.contains(c);
    });
}

bool BoardNamesIsTaken(const QString& name, const TDefineModuleList& list, int index)
{
    // Skipping index lets a board keep its own name or change only its letter case; -1 skips
    // nothing.
    for (int entry = 0; entry < static_cast<int>(list.size()); ++entry)
        if (entry != index && list[entry].ModuleName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

bool IsBoardNameHintKey(QChar key) { return key == u',' || key == u' '; }

std::optional<QString> BoardNameRefusal(const QString& name, const TDefineModuleList& list, int index)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("请输入板块名称");
    // Ten Chinese characters take 20 bytes and pass; eleven take 22 and are refused.
    if (classlib::toGbk(name).size() > BoardNameMaxBytes)
        return QStringLiteral("板块名称最多20个字符");
    if (BoardNamesIsUnsafe(name))
        return QStringLiteral("板块名称中不能包含 \\ / : * ? \" < > | = , 空格 .. 等字符");
    if (BoardNamesIsTaken(name, list, index))
        return QStringLiteral("重复的板块名称，请重新命名");
    return std::nullopt;
}

}  // namespace SectorQuotes
