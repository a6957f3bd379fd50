#include "classlib/IniFile.h"

#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <sys/file.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace classlib {
namespace {

// The largest ini file read; a larger one reads as empty.
constexpr qint64 MostIniBytes = 16 * 1024 * 1024;

std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? std::nullopt : std::optional(std::move(text));
}

bool isAsciiBytes(QByteArrayView bytes)
{
    return std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

struct IniText {
    QString text;
    // False when the text is a guess: writing it back would replace the
    // bytes nobody could read with what the guess made of them.
    bool clean = true;
};

QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        lines << bytes.sliced(start, end - start);
        start = end + 1;
    }
    return lines;
}

// The encoding is decided per file: UTF-8 when the whole file is valid UTF-8,
// GBK when none of its lines beyond ASCII is. Neither reading is clean for a
// file holding lines of both (a GBK line put into a UTF-8 file), which is
// read line by line, each line in the encoding it is valid in, so that the
// rest stays readable; nor for a GBK file holding bytes that are no GBK.
IniText decodeIniText(const QByteArray& bytes)
{
    if (std::optional<QString> text = fromUtf8(bytes))
        return {std::move(*text)};
    const QList<QByteArrayView> lines = splitLines(bytes);
    const auto isUtf8Beyond7Bits = [](QByteArrayView line) { return !isAsciiBytes(line) && fromUtf8(line); };
    if (std::ranges::none_of(lines, isUtf8Beyond7Bits)) {
        QString text = fromGbk(bytes);
        const bool clean = !text.contains(QChar::ReplacementCharacter);
        return {std::move(text), clean};
    }
    QStringList decoded;
    for (const QByteArrayView line : lines) {
        std::optional<QString> utf8 = fromUtf8(line);
        decoded << (utf8 ? std::move(*utf8) : fromGbk(line));
    }
    return {decoded.join(u'\n'), false};
}

bool isDigitOf(QChar c, int base)
{
    const char16_t u = c.unicode();
    const bool decimal = u >= u'0' && u <= u'9';
    const bool hexLetter = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    return decimal || (base == 16 && hexLetter);
}

// An optional sign, then decimal digits or hexadecimal ones after "$" or
// "0x", in the range of a 32-bit integer. Hexadecimal may fill all 32 bits,
// so "$FFFFFFFF" is -1.
std::optional<int> parseIniInteger(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty() || !std::ranges::all_of(text, [base](QChar c) { return isDigitOf(c, base); }))
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    const qulonglong limit = base == 16 ? 0xFFFF'FFFFull : negative ? 0x8000'0000ull : 0x7FFF'FFFFull;
    if (!ok || magnitude > limit)
        return std::nullopt;
    const auto bits = static_cast<quint32>(magnitude);
    return static_cast<qint32>(negative ? 0u - bits : bits);
}

// Keys and section names are matched whatever their letter case, by their
// folded form, so that reading a file costs time linear in its lines.
QString foldedName(QStringView name)
{
    return name.toString().toCaseFolded();
}

struct IniLine {
    QString key;
    QString value;  // or, for a comment line, the whole line
    bool isComment = false;
    QString foldedKey;

    static IniLine keyed(QString key, QString value)
    {
        QString folded = foldedName(key);
        return {std::move(key), std::move(value), false, std::move(folded)};
    }
    QString text() const { return isComment ? value : key + u'=' + value; }
};

class IniSection {
public:
    explicit IniSection(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    const QString* value(QStringView key) const
    {
        const qsizetype index = indexOf(key);
        return index < 0 ? nullptr : &lines_[index].value;
    }

    // Of two equal keys in a file the first counts.
    void addUnlessPresent(QString key, QString value)
    {
        if (indexOf(key) < 0)
            append(IniLine::keyed(std::move(key), std::move(value)));
    }

    void set(const QString& key, QString value)
    {
        const qsizetype index = indexOf(key);
        if (index < 0)
            append(IniLine::keyed(key, std::move(value)));
        else
            lines_[index].value = std::move(value);
    }

    void remove(QStringView key)
    {
        const qsizetype index = indexOf(key);
        if (index < 0)
            return;
        lines_.removeAt(index);
        --keyCount_;
        keyLines_.clear();
        if (keyCount_ > SmallSection)
            indexKeys();
    }

    void addComment(QString line) { lines_.append({{}, std::move(line), true, {}}); }

    QStringList keys() const { return texts(&IniLine::key); }
    QStringList values() const { return texts(&IniLine::text); }

    QString text() const
    {
        QString text = u'[' + name_ + QStringLiteral("]\n");
        for (const IniLine& line : lines_)
            text += line.text() + u'\n';
        return text;
    }

private:
    // A section of a few keys is searched line by line: an index of its own
    // would cost a file of many small sections more than reading its lines.
    static constexpr qsizetype SmallSection = 16;

    qsizetype indexOf(QStringView key) const
    {
        const QString folded = foldedName(key);
        if (keyCount_ > SmallSection)
            return keyLines_.value(folded, -1);
        const auto found =
            std::ranges::find_if(lines_, [&](const IniLine& line) { return !line.isComment && line.foldedKey == folded; });
        return found == lines_.end() ? -1 : qsizetype(found - lines_.begin());
    }

    void append(IniLine line)
    {
        lines_.append(std::move(line));
        ++keyCount_;
        if (keyCount_ == SmallSection + 1)
            indexKeys();
        else if (keyCount_ > SmallSection)
            keyLines_.insert(lines_.back().foldedKey, lines_.size() - 1);
    }

    void indexKeys()
    {
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (!lines_[i].isComment)
                keyLines_.insert(lines_[i].foldedKey, i);
        }
    }

    template <typename TextOf>
    QStringList texts(TextOf textOf) const
    {
        QStringList texts;
        for (const IniLine& line : lines_) {
            if (!line.isComment)
                texts << std::invoke(textOf, line);
        }
        return texts;
    }

    QString name_;
    QList<IniLine> lines_;
    qsizetype keyCount_ = 0;
    QHash<QString, qsizetype> keyLines_;  // folded key -> its line, once the section is not small
};

// An exclusive lock on the file "<ini file>.lock" beside an ini file, held
// while one write-through change reads, changes and writes the file, so that
// the changes of other processes and threads in between are not lost. The
// lock file stays: removed, a waiter could lock it while a newcomer locks a
// new file of the same name. The system ends the lock with its holder, even
// with a killed one. The lock file is made as the ini file is (the file mode
// mask decides) and opened for reading only, which is all a lock needs, so
// that whoever may change the ini file may take the lock another made.
class IniFileLock {
public:
    explicit IniFileLock(const QString& iniPath)
    {
        const QByteArray lockPath = QFile::encodeName(iniPath + QStringLiteral(".lock"));
        descriptor_ = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor_ < 0)
            throw std::runtime_error("cannot open the lock file " + lockPath.toStdString());
        while (::flock(descriptor_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(descriptor_);
                throw std::runtime_error("cannot lock " + lockPath.toStdString());
            }
        }
    }
    ~IniFileLock() { ::close(descriptor_); }
    IniFileLock(const IniFileLock&) = delete;
    IniFileLock& operator=(const IniFileLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace

class IniFile::Document {
public:
    static Document load(const QString& path)
    {
        const std::optional<QByteArray> bytes = readRegularFile(path, MostIniBytes);
        if (!bytes)
            return Document();
        const IniText text = decodeIniText(*bytes);
        Document document = parse(text.text);
        document.readCleanly_ = text.clean;
        return document;
    }

    // Refused for a file that was not read cleanly.
    bool save(const QString& path) const
    {
        return readCleanly_ && saveFileSafely(path, text().toUtf8());
    }

    const IniSection* section(QStringView name) const
    {
        const qsizetype index = indexOf(name);
        return index < 0 ? nullptr : &sections_[index];
    }

    const QString* value(QStringView section, QStringView key) const
    {
        const IniSection* found = this->section(section);
        return found ? found->value(key) : nullptr;
    }

    QStringList sectionNames() const
    {
        QStringList names;
        for (const IniSection& section : sections_)
            names << section.name();
        return names;
    }

    void set(const QString& section, const QString& key, const QString& value)
    {
        sectionNamed(section).set(key.trimmed(), value.trimmed());
    }

    void remove(QStringView section, QStringView key)
    {
        const qsizetype index = indexOf(section);
        if (index >= 0)
            sections_[index].remove(key);
    }

    void erase(QStringView section)
    {
        const qsizetype index = indexOf(section);
        if (index < 0)
            return;
        sections_.erase(sections_.begin() + index);
        sectionIndex_.clear();
        for (std::size_t i = 0; i < sections_.size(); ++i)
            sectionIndex_.insert(foldedName(sections_[i].name()), qsizetype(i));
    }

private:
    static Document parse(QStringView text)
    {
        Document document;
        IniSection* current = nullptr;
        for (const QStringView rawLine : text.split(u'\n')) {
            const QStringView line = rawLine.trimmed();
            if (line.startsWith(u';')) {
                if (current)
                    current->addComment(line.toString());
                else
                    document.headComments_ << line.toString();
            } else if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = &document.sectionNamed(line.sliced(1, line.size() - 2).trimmed().toString());
            } else if (current) {
                addKeyLine(*current, line);
            }
        }
        return document;
    }

    static void addKeyLine(IniSection& section, QStringView line)
    {
        const qsizetype separator = line.indexOf(u'=');
        const QStringView key = separator < 0 ? QStringView() : line.first(separator).trimmed();
        if (!key.isEmpty())
            section.addUnlessPresent(key.toString(), line.sliced(separator + 1).trimmed().toString());
    }

    QString text() const
    {
        QStringList blocks;
        if (!headComments_.isEmpty())
            blocks << headComments_.join(u'\n') + u'\n';
        for (const IniSection& section : sections_)
            blocks << section.text();
        return blocks.join(u'\n');
    }

    qsizetype indexOf(QStringView name) const { return sectionIndex_.value(foldedName(name), -1); }

    // A section of that name found again later in a file is merged into the first.
    IniSection& sectionNamed(const QString& name)
    {
        const qsizetype index = indexOf(name);
        if (index >= 0)
            return sections_[index];
        sectionIndex_.insert(foldedName(name), qsizetype(sections_.size()));
        return sections_.emplace_back(name);
    }

    bool readCleanly_ = true;
    QStringList headComments_;
    std::vector<IniSection> sections_;
    QHash<QString, qsizetype> sectionIndex_;  // folded name -> its section
};

IniFile::IniFile(QString path, WriteMode mode)
    : path_(localPath(path)), mode_(mode), document_(std::make_unique<Document>(Document::load(path_)))
{
}

IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;
IniFile::~IniFile() = default;

template <typename Change>
void IniFile::change(Change&& apply)
{
    if (mode_ == WriteMode::Buffered) {
        apply(*document_);
        return;
    }
    const IniFileLock lock(path_);
    *document_ = Document::load(path_);
    apply(*document_);
    if (!updateFile())
        throw std::runtime_error("cannot write " + path_.toStdString());
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString* value = document_->value(section, key);
    return value ? *value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    return parseIniInteger(readString(section, key, {})).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    bool ok = false;
    const double value = readString(section, key, {}).toDouble(&ok);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    change([&](Document& document) { document.set(section, key, value); });
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    // 15 significant digits, as the class library writes a Double.
    writeString(section, key, QString::number(value, 'g', 15));
}

bool IniFile::sectionExists(const QString& section) const
{
    return document_->section(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return document_->value(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    return document_->sectionNames();
}

QStringList IniFile::keys(const QString& section) const
{
    const IniSection* found = document_->section(section);
    return found ? found->keys() : QStringList();
}

QStringList IniFile::sectionValues(const QString& section) const
{
    const IniSection* found = document_->section(section);
    return found ? found->values() : QStringList();
}

void IniFile::eraseSection(const QString& section)
{
    change([&](Document& document) { document.erase(section); });
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    change([&](Document& document) { document.remove(section, key); });
}

bool IniFile::updateFile()
{
    return document_->save(path_);
}

}  // namespace classlib
