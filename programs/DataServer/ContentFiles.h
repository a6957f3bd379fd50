#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace dataserver {

// The files clients may download, by the path they ask with (backslashes or
// slashes, any letter case: components compare case-folded, code point by code
// point): those the server makes from its market, and those of the content
// folder. Makers are added while the server is set up; reading
// is safe from any thread afterwards, so makers must be too.
class DATASERVER_EXPORT ContentFiles {
public:
    enum class Outcome { Found, NoFile, Unreadable };
    struct File {
        Outcome outcome = Outcome::NoFile;
        QByteArray bytes;
        QString name;  // the file name, for its type
        // Why a path was refused or a file could not be had, for the log of
        // the client that asked; empty for a file found or simply missing.
        QString problem;
    };
    // The bytes of a made file; nothing when there is no such file. A folder's
    // maker is given the name inside the folder, as the client spelled it.
    using Maker = std::function<std::optional<QByteArray>(QStringView name)>;
    // The bytes of a file of a tree, given the components of its path below
    // the tree's folder, case-folded; nothing when there is no such file.
    using TreeMaker = std::function<std::optional<QByteArray>(const QStringList& components)>;

    explicit ContentFiles(QString contentFolder) : contentFolder_(std::move(contentFolder)) {}

    // A made file hides a file of the content folder at the same path.
    void addFile(const QString& path, Maker maker);
    // Every file directly inside the folder is asked of the maker.
    void addFolder(const QString& folder, Maker maker);
    // Every path below the folder, at any depth, is asked of the maker, as
    // long as each of its components is plain (classlib::isPlainPathComponent);
    // any other is no file, refused with its problem.
    void addTree(const QString& folder, TreeMaker maker);

    // A file larger than largest is Unreadable.
    File read(const QString& clientPath, qint64 largest) const;

private:
    std::optional<File> made(const QString& clientPath, qint64 largest) const;
    std::optional<File> fromTree(const QString& clientPath, const QString& key, qint64 largest) const;
    File fromFolder(const QString& clientPath, qint64 largest) const;

    QString contentFolder_;
    QHash<QString, Maker> files_;    // by normalised path
    QHash<QString, Maker> folders_;  // by normalised folder
    QHash<QString, TreeMaker> trees_;  // by normalised folder
};

}  // namespace dataserver
