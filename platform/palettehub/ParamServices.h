#pragma once

#include "palettehub_export.h"

#include "palettehub/ParamServicesInterface.h"

#include "classlib/ClientDataSet.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace palettehub {

struct TMemParamItem;

// The parameter store: one row per parameter in a client dataset, kept in one
// file, either an encrypted ".suc4" file or a plain data packet. Look-ups
// lower-case the section and the name in ASCII. Values read once are kept in
// memory and answered from there afterwards.
//
// The per-user file "ZorUser.Suc4" gets a backup copy "ZorUser.bak" when the
// store closes; a per-user file found empty is restored from it on opening.
// Nothing is saved on closing: owners call SaveToFile.
class PALETTEHUB_EXPORT TParamServices : public IPlugInParamServices {
public:
    // Opens fileName; a missing or unreadable file gives an empty store.
    explicit TParamServices(const QString& fileName);
    ~TParamServices() override;
    TParamServices(const TParamServices&) = delete;
    TParamServices& operator=(const TParamServices&) = delete;

    bool RegisterParam(const QString& section, const QString& name, TPlugInParamType type, const QString& value,
                       const QString& desc) override;
    bool IsExists(const QString& section, const QString& name) override;
    QString GetParamValue(const QString& section, const QString& name) override;
    QString GetParamValueDef(const QString& section, const QString& name, const QString& def) override;
    QString GetParamDesc(const QString& section, const QString& name) override;
    void SetParamValue(const QString& section, const QString& name, const QString& value, bool save) override;
    void SetParamValue(const QString& section, const QString& name, const QString& value, const QString& desc,
                       bool save) override;
    void SetMemParamValue(const QString& section, const QString& name, const QString& value) override;
    // The stream must be open for writing; it is emptied first.
    bool ReadBlobParamValue(const QString& section, const QString& name, QIODevice& stream) override;
    bool WriteBlobParamValue(const QString& section, const QString& name, QIODevice& stream, bool save) override;
    QString ReadMemoParamValue(const QString& section, const QString& name) override;
    void WriteMemoParamValue(const QString& section, const QString& name, const QString& value) override;
    bool SaveToFile() override;
    // The caller uses the table without the store's lock.
    classlib::ClientDataSet& GetData() override;
    void SetIndex(const QString& indexName) override;

    // Writes the table to the store's file; false when that fails.
    virtual bool inSaveToFile();
    // Replaces the table with the one of fileName.
    virtual void SetFileName(const QString& fileName);

protected:
    // For subclasses that open their store through their own SetFileName.
    TParamServices();

    classlib::ClientDataSet FData;
    QString FFileName;
    qint32 FNextID = 1;
    // Re-entrant: a save from inside a locked operation takes it again.
    std::recursive_mutex FLock;

private:
    bool FindParam(const QString& section, const QString& name);
    void AddParam(const QString& section, const QString& name, TPlugInParamType type, const QString& value,
                  const QString& desc, bool save);
    void AddMemoParam(const QString& section, const QString& name, const QVariant& memo);
    void SaveIgnoringErrors();
    void RestoreUserFile() const;
    void BackupUserFile();

    bool FIsSuc4 = false;
    QHash<QString, TMemParamItem*> FMemParams;  // by ASCII lower-case "section:name"
    std::vector<std::unique_ptr<TMemParamItem>> FMemItems;
    QString FUserFile;
    QString FBakFile;
};

}  // namespace palettehub
