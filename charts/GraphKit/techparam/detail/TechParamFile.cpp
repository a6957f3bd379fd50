/*
 * Serialises a parameter set into one byte array, block by block. All counts come before the
 * variable-length blocks, so a reader can work out where each block starts. Every record has a
 * fixed size, which the padding in the helpers upholds.
 */
#include "GraphKit/techparam/detail/TechParamFile.h"

#include "classlib/Gbk.h"

#include <QtEndian>

namespace GraphKit::detail {

namespace {

// A short string: a length byte, then capacity bytes of GBK text padded with zeros.
void AppendShortString(QByteArray& bytes, const QString& text, qsizetype capacity)
{
    // The cut to capacity keeps the padding count below from going negative, and the capacities
    // used here, 16 at most, fit the length byte.
    const QByteArray gbk = classlib::truncateGbk(classlib::toGbk(text), capacity);
    bytes.append(static_cast<char>(gbk.size()));
    bytes.append(gbk);
    bytes.append(capacity - gbk.size(), '\0');
}

void AppendInt32(QByteArray& bytes, std::int64_t value)
{
    char little[4];
    qToLittleEndian(static_cast<std::int32_t>(value), little);
    bytes.append(little, sizeof little);
}

}  // namespace

QByteArray TechParamFileBytes(const TTechParamSet& set)
{
    // One entry with two values and one label takes 4 + 8 + 31 + 2 x 16 + 18 = 93 bytes.
    QByteArray bytes;
    AppendInt32(bytes, static_cast<std::int64_t>(set.size()));
    for (const TTechParamData& entry : set) {
        AppendInt32(bytes, static_cast<std::int64_t>(entry.ValueItems.size()));
        AppendInt32(bytes, static_cast<std::int64_t>(entry.ShowLabels.size()));
    }
    for (const TTechParamData& entry : set) {
        AppendShortString(bytes, entry.TechName, 8);
        AppendShortString(bytes, entry.FullName, 16);
        AppendShortString(bytes, entry.CoorAttr, 4);
    }
    for (const TTechParamData& entry : set) {
        for (const TTechParamValueItem& item : entry.ValueItems) {
            AppendShortString(bytes, item.Title, 10);
            // The title takes 1 + 10 = 11 bytes; this one makes 12, so the number starts on a
            // multiple of four within its 16-byte record.
            bytes.append('\0');  // alignment of DataValue
            AppendInt32(bytes, item.DataValue);
        }
    }
    for (const TTechParamData& entry : set) {
        for (const TTechParamShowLabel& label : entry.ShowLabels) {
            AppendShortString(bytes, label.Title, 10);
            AppendShortString(bytes, label.ShowAttr, 6);
        }
    }
    return bytes;
}

}  // namespace GraphKit::detail
