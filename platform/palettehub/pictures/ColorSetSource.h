#pragma once

#include <QString>

namespace palettehub {

// Makes a colour-set file from its source table (themes/<set>.txt), as the
// shipped sets are made: one parameter per row of section, name, ParamType
// and value, separated by tabs; a line starting with '#' is a note. False,
// with the reason in *error, for a source that cannot be read, a row of
// other fields, or a file that cannot be written.
bool writeColorSetFromSource(const QString& source, const QString& setFile, QString* error);

}  // namespace palettehub
