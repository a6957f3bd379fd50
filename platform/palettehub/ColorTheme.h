#pragma once

#include "palettehub_export.h"

#include "palettehub/ColorThemeInterface.h"
#include "palettehub/MissingKeyLog.h"

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace palettehub {

// One row of a colour-set file.
struct TPubResItem {
    enum class Format : std::uint8_t { Bitmap, Jpeg, Png, Gif };

    std::uint8_t Kind = 0;  // the row's ParamType
    TColor Color = 0;       // kind ptColor only
    QImage Graphic;         // the decoded picture, once loaded
    QByteArray GraphicData; // the picture file's bytes, once loaded
    Format GraphicFormat = Format::Bitmap;
    bool Loaded = false;
    QString Text;           // the value; for ptImageFile the image file's path; empty for ptColor
    bool Exists = true;     // false once the image file was found missing
};

// A colour set read from a parameter-store file: named colours (section
// "Color"), image files (section "Image") and skin files (section "Info").
// A name is matched by its first 20 characters in any ASCII letter case.
// Read-only after construction; pictures are read at their first request.
class PALETTEHUB_EXPORT TColorSetParamServices : public ISkinSet2,
                                                 public IImageSet2,
                                                 public IColorSet2,
                                                 public IPlugInParamServices {
public:
    // Reads filePath; a missing or unreadable file gives an empty set. The
    // image folder named in the file lies in appFolder, which ends with '/'.
    TColorSetParamServices(const QString& filePath, const QString& appFolder);
    // An empty set.
    TColorSetParamServices();
    ~TColorSetParamServices() override;
    TColorSetParamServices(const TColorSetParamServices&) = delete;
    TColorSetParamServices& operator=(const TColorSetParamServices&) = delete;

    // ISkinSet2
    QString GetSkinFile(const QString& name) override;
    void LoadSkin(const QString& name, TSkinData& skin) override;

    // IImageSet2
    bool SaveImageToStream(const QString& name, QIODevice& stream) override;
    void LoadImage(const QString& name, QLabel& image) override;
    void SetImageGraphic(const QString& name, QLabel& image) override;
    void AssignImage(const QString& name, QImage& target) override;
    void AddToImageList(const QString& name, QList<QPixmap>& imageList, QSize cell) override;
    QString GetImageDir() override;

    // The file the set was read from, as it was given; empty for an empty set.
    const QString& FileName() const { return FFileName; }

    // IColorSet2
    QString GetColorSetName() override;
    TColor GetColor(const QString& name) override;

    // IPlugInParamServices, read-only: GetParamValue answers the entry's text,
    // IsExists answers true for every name, everything else does nothing.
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
    bool ReadBlobParamValue(const QString& section, const QString& name, QIODevice& stream) override;
    bool WriteBlobParamValue(const QString& section, const QString& name, QIODevice& stream, bool save) override;
    QString ReadMemoParamValue(const QString& section, const QString& name) override;
    void WriteMemoParamValue(const QString& section, const QString& name, const QString& value) override;
    bool SaveToFile() override;
    // An empty table: the set keeps no dataset.
    classlib::ClientDataSet& GetData() override;
    void SetIndex(const QString& indexName) override;

protected:
    TPubResItem* Find(const QString& section, const QString& name) const;

private:
    void AddEntry(const QString& section, const QString& name, int type, const QString& value);
    // The image entry of name; none for a name the set lacks or a non-image
    // entry, which is reported once in the theme log.
    TPubResItem* ImageEntry(const QString& name);
    // The image entry of name with its picture read; none as ImageEntry, or
    // for a missing file.
    const TPubResItem* LoadedImage(const QString& name);
    void LoadGraphic(TPubResItem& item);

    QString FFileName;
    QString FImageDir;
    QHash<QString, TPubResItem*> FEntries;  // by "section:name" in ASCII lower case; the first row of a key
    std::vector<std::unique_ptr<TPubResItem>> FEntryList;
    std::mutex FGraphicLock;
    MissingKeyLog FMissingColors;
    MissingKeyLog FMissingImages;
    classlib::ClientDataSet FNoData;
};

class PALETTEHUB_EXPORT TColorSet : public TColorSetParamServices, public IColorSet {
public:
    using TColorSetParamServices::TColorSetParamServices;
    TColor GetColor(const QString& name) override;
};

}  // namespace palettehub
