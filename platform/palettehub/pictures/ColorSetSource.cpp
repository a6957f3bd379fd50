/*
 * Builds a colour-set file by registering the rows of a text table in a parameter store, stopping
 * at the first malformed row.
 */
#include "palettehub/pictures/ColorSetSource.h"

#include "palettehub/ParamServices.h"

#include "classlib/RegularFile.h"

#include <QFile>

namespace palettehub {

bool writeColorSetFromSource(const QString& source, const QString& setFile, QString* error)
{
    QFile file(source);
    if (!classlib::openRegularFile(file)) {
        *error = source + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The store would load an old set file, and RegisterParam would then keep its rows instead of
    // taking the new values.
    QFile::remove(setFile);
    TParamServices store(setFile);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        bool isType = false;
        const int type = fields.size() == 4 ? fields[2].toInt(&isType) : 0;
        // The type must fit the 8-bit TPlugInParamType: 255 passes, while 256 or a word is
        // refused.
        if (!isType || type < 0 || type > 255) {
            *error = QStringLiteral("%1:%2: not a row of section, name, type and value").arg(source).arg(index + 1);
            return false;
        }
        store.RegisterParam(fields[0], fields[1], TPlugInParamType(type), fields[3], QString());
    }
    if (!store.SaveToFile()) {
        *error = setFile + QStringLiteral(": cannot be written");
        return false;
    }
    return true;
}

}  // namespace palettehub
