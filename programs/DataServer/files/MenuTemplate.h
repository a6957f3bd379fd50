#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace dataserver {

// The main menu a new product starts with, as the terminal's menu loaders
// take it: a data packet of the fields ID, ParentID, MenuName (30 GBK bytes),
// ParentMenuName (20), AddressNo, AddressName (30), ParamValue (50),
// IsRadioMenu and AddressIsOk; the root record (ID -1, "Root") first, then a
// record per group and entry in the order of the source, each after its
// group.
//
// The source holds an entry a line: its caption path (the captions of the
// groups above it and its own, joined by "|"), the name of the address it
// enters, its parameter and "1" for a radio entry, separated by tabs; empty
// lines and lines starting with "#" hold none. The groups (AddressNo -1) come
// from the paths, in the order they first appear. Entries name their address
// by name only: their AddressNo is 0 and AddressIsOk 0 until the terminal
// gives the name its number.
//
// Nothing, with the reason and the line in error, for a malformed line, a
// text longer than its field, a path given twice or both as a group and an
// entry, or two groups of one caption: an entry finds its group by caption.
DATASERVER_EXPORT std::optional<QByteArray> menuTemplatePacket(const QString& source, QString* error);

}  // namespace dataserver
