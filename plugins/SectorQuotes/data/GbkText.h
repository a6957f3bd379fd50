#pragma once

#include "classlib/Gbk.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace SectorQuotes {

// A text of at most N GBK bytes stored inside its record, as the row records
// hold codes and names: a plain value, empty when zeroed. A text that does not
// fit is cut before the first character that would cross N bytes, so a
// double-byte character is never split.
template <std::size_t N>
class TGbkText {
    static_assert(N > 0 && N <= 255, "the length is kept in one byte");

public:
    static constexpr std::size_t Capacity = N;

    TGbkText() = default;
    // Implicit, so that a record's text field is assigned like its numbers.
    TGbkText(const QString& text) { Assign(text); }

    void Assign(QStringView text) { AssignGbk(classlib::toGbk(text)); }

    void AssignGbk(QByteArrayView gbk)
    {
        if (gbk.size() <= static_cast<qsizetype>(N)) {  // fits: nothing to cut
            Store(gbk);
            return;
        }
        Store(classlib::truncateGbk(gbk, static_cast<qsizetype>(N)));
    }

    QString Text() const { return classlib::fromGbk(Bytes()); }
    QByteArrayView Bytes() const { return QByteArrayView(bytes_.data(), length_); }
    std::size_t Size() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }

    friend bool operator==(const TGbkText&, const TGbkText&) = default;

private:
    void Store(QByteArrayView kept)
    {
        bytes_.fill(0);
        if (!kept.isEmpty())  // an empty view may have no data at all
            std::memcpy(bytes_.data(), kept.data(), static_cast<std::size_t>(kept.size()));
        length_ = static_cast<std::uint8_t>(kept.size());
    }

    std::uint8_t length_ = 0;
    std::array<char, N> bytes_{};  // zero past length_, so that equal texts are equal values
};

}  // namespace SectorQuotes
