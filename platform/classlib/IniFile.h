#pragma once

#include "classlib_export.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace classlib {

// A Windows-style ini file of "[Section]" headers and "key=value" lines, held
// in memory. Sections and keys match in any letter case and keep the order of
// the file; of two equal keys the first counts. Keys and values are trimmed of
// surrounding blanks. Lines starting with ';' are kept and written back.
//
// The file is read as UTF-8 (with or without BOM), or as GBK when none of its
// lines beyond ASCII is valid UTF-8, and written as UTF-8 without BOM. A file
// that decodes cleanly neither way (UTF-8 and GBK lines mixed, or bytes that
// are no GBK) reads each line in the encoding it is valid in, as far as it
// can, and is never written back: saving it fails.
class CLASSLIB_EXPORT IniFile {
public:
    enum class WriteMode {
        // Changes reach the file on updateFile().
        Buffered,
        // Every change is made to the file as it is on disk and saved at once,
        // so that several objects, threads and processes may share one file:
        // the reading, changing and saving hold a lock (the file "<name>.lock"
        // beside it). A change that cannot be saved throws std::runtime_error.
        WriteThrough,
    };

    // Loads the file when it exists; a missing file is an empty ini. The path
    // may be Windows-style (backslashes, any letter case).
    explicit IniFile(QString path, WriteMode mode = WriteMode::Buffered);
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;
    ~IniFile();

    const QString& path() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x"; the default when unreadable.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Read as an integer: 0 is false, any other number true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    // The section's lines as "key=value".
    QStringList sectionValues(const QString& section) const;

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    // Saves through a temporary file in the same folder, so that a failed
    // save leaves the old file whole. False when the file could not be saved
    // or was not read cleanly.
    bool updateFile();

private:
    class Document;

    template <typename Change>
    void change(Change&& apply);

    QString path_;
    WriteMode mode_;
    std::unique_ptr<Document> document_;
};

}  // namespace classlib
