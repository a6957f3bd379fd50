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

// One conversion direction. Opening one is costly and sorts convert every
// cell of a column, so each thread keeps its own for each direction.
class Converter {
public:
    Converter(const char* to, const char* from)
        : handle_(iconv_open(to, from)), inputIsUtf8_(qstrcmp(from, "UTF-8") == 0)
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }
    bool inputIsUtf8() const { return inputIsUtf8_; }

private:
    iconv_t handle_;
    bool inputIsUtf8_;
};

Converter& toGbkConverter()
{
    thread_local Converter converter("GBK", "UTF-8");
    return converter;
}

Converter& fromGbkConverter()
{
    thread_local Converter converter("UTF-8", "GBK");
    return converter;
}

// One iconv conversion. An input character that cannot be converted becomes
// `replacement` (already in the target code page) and conversion goes on after it.
QByteArray convert(Converter& converter, QByteArrayView input, QByteArrayView replacement)
{
    if (!converter.valid())
        throw std::runtime_error("iconv cannot convert between GBK and UTF-8");
    const bool inputIsUtf8 = converter.inputIsUtf8();
    iconv_t handle = converter.handle();
    iconv(handle, nullptr, nullptr, nullptr, nullptr);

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
    return out;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

// ASCII is the same in GBK.
QByteArray toGbk(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    return convert(toGbkConverter(), text.toUtf8(), "?");
}

QString fromGbk(QByteArrayView bytes)
{
    return QString::fromUtf8(convert(fromGbkConverter(), bytes, "\xEF\xBF\xBD"));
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
