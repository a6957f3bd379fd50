#include "classlib/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <stdexcept>

namespace classlib {
namespace {

int utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// One iconv conversion. An input character that cannot be converted becomes
// `replacement` (already in the target code page) and conversion goes on after it.
QByteArray convert(const char* to, const char* from, QByteArrayView input, QByteArrayView replacement)
{
    const bool inputIsUtf8 = qstrcmp(from, "UTF-8") == 0;
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert between GBK and UTF-8");

    QByteArray out;
    out.reserve(input.size() * 2 + 8);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: an unconvertible or truncated sequence.
        out.append(replacement);
        const size_t skip = inputIsUtf8 ? utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
        in += std::min(skip, inLeft);
        inLeft -= std::min(skip, inLeft);
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(handle);
    return out;
}

}  // namespace

QByteArray toGbk(QStringView text)
{
    return convert("GBK", "UTF-8", text.toUtf8(), "?");
}

QString fromGbk(QByteArrayView bytes)
{
    return QString::fromUtf8(convert("UTF-8", "GBK", bytes, "\xEF\xBF\xBD"));
}

QByteArray truncateGbk(QByteArrayView bytes, qsizetype maxBytes)
{
    qsizetype end = 0;
    while (end < bytes.size()) {
        const qsizetype width =
            isGbkLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return bytes.first(end).toByteArray();
}

}  // namespace classlib
