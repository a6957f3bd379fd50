#pragma once

#include "qpl_export.h"

#include "qpl/FieldSet.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

// The wire between the terminal and its data server: frames of a 32-bit
// little-endian length and a CBOR body
//   {"kind", "seq", "channel", "service", "msgId", "type", "fields"}
// where fields is an array of [name, type, value] and a sequence's value an
// array of such arrays. Text is UTF-8.
//
// Names (of fields, services and types) are text or a number: the number the
// sending process's pool of names gave the name, once the name has been sent
// with it on the same connection in the same direction. A FrameEncoder sends
// each name that is ASCII and at most LongestTabledName bytes long with its
// number, [number, text] under a tag, the first time, while the connection
// has fewer than LargestNameTable numbered; from then on by the number alone.
// A burst of quotes thus carries each field name once, and since a name's
// number is the same on every connection, the fields of one publication are
// encoded once for every connection that has their names (SharedFields).
// Frames encoded on their own (every name plain text) may be sent between
// numbered ones.
namespace qpl {

enum class FrameKind : std::uint8_t {
    Request = 0,      // client → server; answered by one Reply with the same seq
    Reply = 1,        // server → client
    Publish = 2,      // server → client, unasked, on a subscribed channel
    Unsubscribe = 3,  // client → server: clear the channel's subscription
};

struct Frame {
    FrameKind kind = FrameKind::Request;
    std::uint64_t sequence = 0;
    std::uint32_t channel = 0;
    QString service;
    std::uint32_t messageId = 0;
    QString typeName;
    TDFieldSet fields;

    bool operator==(const Frame&) const = default;
};

// The largest body either side accepts once logged in; a longer length is
// taken for damage and closes the connection. The largest real frame is a
// full-market reply: some 5,000 securities of up to 60 named fields, about
// 7 MiB; a file larger than a frame is refused or sent in pieces.
inline constexpr std::uint32_t MaxFrameBody = 16u * 1024 * 1024;

inline constexpr std::uint32_t LargestNameTable = 4096;
inline constexpr qsizetype LongestTabledName = 64;

// A frame on its own, every name as text: readable by any decoder.
QPL_EXPORT QByteArray encodeFrame(const Frame& frame);
// The same, or nothing when the body would be longer than largestBody: the
// encoding stops there, so that a frame no peer would take is never made whole.
QPL_EXPORT std::optional<QByteArray> encodeFrame(const Frame& frame, std::uint32_t largestBody);

// The fields of a publication encoded once, every name that may be numbered
// by its number, for all the connections it goes to. Made and used on one
// thread.
class QPL_EXPORT SharedFields {
public:
    explicit SharedFields(const TDFieldSet& fields);

private:
    friend class FrameEncoder;
    QByteArray bytes_;
    std::vector<std::uint32_t> numbered_;  // the names bytes_ gives by number
};

// Encodes the frames of one connection's direction, naming a name by its
// number once it has sent it with its number. Every frame it encodes must be
// sent, in order, on one connection; a new connection needs a new encoder.
class QPL_EXPORT FrameEncoder {
public:
    QByteArray encode(const Frame& frame);
    // The frame encoded after what out holds: frames bound for one write
    // share one buffer.
    void appendTo(QByteArray& out, const Frame& frame);
    // The same, with frame's fields as fields holds them: copied as they are
    // once the connection has every name they give by number.
    void appendTo(QByteArray& out, const Frame& frame, const SharedFields& fields);

    // The names an encoder has sent with their numbers: a bit per number.
    class Names {
    public:
        bool has(std::uint32_t number) const
        {
            return number / 64 < sent_.size() && (sent_[number / 64] >> (number % 64) & 1) != 0;
        }
        void add(std::uint32_t number);
        std::uint32_t count() const { return count_; }

    private:
        std::vector<std::uint64_t> sent_;
        std::uint32_t count_ = 0;
    };

private:
    Names names_;
};

// A name as the decoder knows it: its number in the process's pool of names,
// or (when the pool had no room) its text alone.
struct DecodedName {
    static constexpr std::uint32_t NotPooled = 0xFFFFFFFF;
    std::uint32_t poolNumber = NotPooled;
    QString text;  // only when not pooled
};

// The names a stream has numbered, as its decoder knows them. The numbers are
// the sender's and sparse: a table of (number + 1, place in named + 1) pairs,
// found by hashing the number, holds them in room for what was sent.
struct DecodedNames {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> table;
    std::vector<DecodedName> named;
    // Whether the texts a peer sends join the process's pool of names.
    bool poolsTexts = true;
};

// Cuts frames out of a byte stream as it arrives. A damaged stream (a body
// that is no frame, a length beyond the largest body) puts the decoder into
// its failed state: the connection must be closed.
class QPL_EXPORT FrameDecoder {
public:
    // Longer bodies fail the stream; MaxFrameBody at most, and by default.
    void setLargestBody(std::uint32_t bytes) { largestBody_ = std::min(bytes, MaxFrameBody); }
    // Whether the names a peer sends join the process's pool of names (so that
    // the sets holding them find and compare them by number). A peer not yet
    // known to be genuine must not fill the pool for everyone.
    void setPoolingNames(bool pooling) { names_.poolsTexts = pooling; }
    void feed(QByteArrayView bytes);
    // Reads at most most bytes from device straight into the stream.
    void feed(QIODevice& device, qint64 most);
    // The next whole frame, or nothing until more bytes arrive.
    std::optional<Frame> next();
    // The body length of the next frame once all of it has arrived, so that
    // a large one can be decoded elsewhere; nothing before.
    std::optional<std::uint32_t> wholeBodyAhead() const;
    bool failed() const { return failed_; }
    QString error() const { return error_; }

private:
    void dropDecoded();

    QByteArray buffer_;
    qsizetype offset_ = 0;
    std::uint32_t largestBody_ = MaxFrameBody;
    DecodedNames names_;
    bool failed_ = false;
    QString error_;
};

// The body alone, for tests and tools; throws FieldError for a damaged body.
QPL_EXPORT Frame decodeFrameBody(QByteArrayView body);

}  // namespace qpl
