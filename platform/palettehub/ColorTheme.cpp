#include "palettehub/ColorTheme.h"

#include "classlib/TextCase.h"

#include "palettehub/ParamServices.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include <stdexcept>

namespace palettehub {
namespace {

constexpr qsizetype LookupNameLength = 20;

const QString ColorSection = QStringLiteral("Color");
const QString ImageSection = QStringLiteral("Image");
const QString InfoSection = QStringLiteral("Info");


QString entryKey(const QString& section, const QString& name)
{
    return classlib::asciiLower(section) + QLatin1Char(':') + classlib::asciiLower(name);
}

QString lookupKey(const QString& section, const QString& name)
{
    return entryKey(section, name.left(LookupNameLength));
}

// A 32-bit integer in decimal, or in hexadecimal after "$" or "0x"; bits beyond
// 32 are an error, while eight hex digits may set the sign bit.
TColor parseColor(const QString& text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    qint64 value = 0;
    if (trimmed.startsWith(u'$'))
        value = trimmed.mid(1).toLongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toLongLong(&ok, 16);
    else
        return trimmed.toInt(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        return 0;
    return static_cast<TColor>(static_cast<std::uint32_t>(value));
}

TPubResItem::Format formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg")
        return TPubResItem::Format::Jpeg;
    if (suffix == u"png")
        return TPubResItem::Format::Png;
    if (suffix == u"gif")
        return TPubResItem::Format::Gif;
    return TPubResItem::Format::Bitmap;
}

const char* decoderName(TPubResItem::Format format)
{
    switch (format) {
    case TPubResItem::Format::Jpeg: return "JPEG";
    case TPubResItem::Format::Png: return "PNG";
    case TPubResItem::Format::Gif: return "GIF";
    case TPubResItem::Format::Bitmap: break;
    }
    return "BMP";
}

bool isBitmapLike(const TPubResItem& item)
{
    return item.GraphicFormat == TPubResItem::Format::Bitmap || item.GraphicFormat == TPubResItem::Format::Jpeg;
}

// Bitmaps and JPEGs go into controls as opaque pictures.
QImage asBitmap(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The image folder: appFolder + the folder named in the file, ending with '/'.
QString imageDirOf(const QString& appFolder, QString imageDir)
{
    imageDir.replace(u'\\', u'/');
    if (imageDir.isEmpty() || imageDir.endsWith(u'/'))
        return appFolder + imageDir;
    return appFolder + imageDir + QLatin1Char('/');
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(classlib::localPath(path)).isFile();
}

}  // namespace

// ---- Loading ------------------------------------------------------------------------

TColorSetParamServices::TColorSetParamServices() = default;

TColorSetParamServices::TColorSetParamServices(const QString& filePath, const QString& appFolder)
    : FFileName(filePath)
{
    TParamServices store(filePath);
    FImageDir = imageDirOf(appFolder, store.GetParamValue(ImageSection, QStringLiteral("ImageDir")));
    classlib::ClientDataSet& data = store.GetData();
    data.setIndexName(QString());
    for (data.first(); !data.eof(); data.next()) {
        AddEntry(data.fieldByName(QStringLiteral("ParamSection")).asString(),
                 data.fieldByName(QStringLiteral("ParamName")).asString(),
                 data.fieldByName(QStringLiteral("ParamType")).asInteger(),
                 data.fieldByName(QStringLiteral("ParamValue")).asString());
    }
}

TColorSetParamServices::~TColorSetParamServices() = default;

void TColorSetParamServices::AddEntry(const QString& section, const QString& name, int type, const QString& value)
{
    auto item = std::make_unique<TPubResItem>();
    item->Kind = static_cast<std::uint8_t>(type);
    if (type == ptColor)
        item->Color = parseColor(value);
    else if (type == ptImageFile)
        item->Text = FImageDir + value;
    else
        item->Text = value;
    const QString key = entryKey(section, name);
    if (!FEntries.contains(key))
        FEntries.insert(key, item.get());
    FEntryList.push_back(std::move(item));
}

TPubResItem* TColorSetParamServices::Find(const QString& section, const QString& name) const
{
    return FEntries.value(lookupKey(section, name));
}

// ---- Colours ------------------------------------------------------------------------

QString TColorSetParamServices::GetColorSetName()
{
    const TPubResItem* item = Find(InfoSection, QStringLiteral("Name"));
    return item ? item->Text : QString();
}

TColor TColorSetParamServices::GetColor(const QString& name)
{
    if (const TPubResItem* item = Find(ColorSection, name))
        return item->Color;
    FMissingColors.report(lookupKey(ColorSection, name),
                          QStringLiteral("颜色名称未找到：%1（%2）").arg(name, FFileName));
    return MissingColor;
}

TColor TColorSet::GetColor(const QString& name)
{
    return TColorSetParamServices::GetColor(name);
}

// ---- Skins --------------------------------------------------------------------------

QString TColorSetParamServices::GetSkinFile(const QString& name)
{
    const TPubResItem* item = Find(InfoSection, name);
    return FImageDir + (item ? item->Text : QString());
}

void TColorSetParamServices::LoadSkin(const QString& name, TSkinData& skin)
{
    const QString file = GetSkinFile(name);
    if (!fileExists(file))
        return;
    skin.SkinFile = classlib::localPath(file);
    skin.Active = true;
}

// ---- Images -------------------------------------------------------------------------

void TColorSetParamServices::LoadGraphic(TPubResItem& item)
{
    const QString path = classlib::localPath(item.Text);
    if (item.Text.isEmpty() || !QFileInfo(path).isFile()) {
        item.Exists = false;
        item.Loaded = true;
        return;
    }
    QFile file(path);
    if (!classlib::openRegularFile(file))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const TPubResItem::Format format = formatOf(path);
    QImage image;
    if (!image.loadFromData(bytes, decoderName(format)))
        throw std::runtime_error(QStringLiteral("图片无法解码：%1").arg(path).toStdString());
    item.GraphicFormat = format;
    item.GraphicData = bytes;
    item.Graphic = image;
    item.Loaded = true;
}

TPubResItem* TColorSetParamServices::ImageEntry(const QString& name)
{
    TPubResItem* item = Find(ImageSection, name);
    if (item && item->Kind == ptImageFile)
        return item;
    FMissingImages.report(lookupKey(ImageSection, name),
                          QStringLiteral("图片名称未找到：%1（%2）").arg(name, FFileName));
    return nullptr;
}

const TPubResItem* TColorSetParamServices::LoadedImage(const QString& name)
{
    TPubResItem* item = ImageEntry(name);
    if (!item)
        return nullptr;
    const std::lock_guard lock(FGraphicLock);
    if (!item->Loaded)
        LoadGraphic(*item);
    return item->Exists ? item : nullptr;
}

bool TColorSetParamServices::SaveImageToStream(const QString& name, QIODevice& stream)
{
    if (!ImageEntry(name))
        return false;
    if (const TPubResItem* loaded = LoadedImage(name))
        stream.write(loaded->GraphicData);
    return true;
}

void TColorSetParamServices::LoadImage(const QString& name, QLabel& image)
{
    if (const TPubResItem* item = LoadedImage(name))
        image.setPixmap(QPixmap::fromImage(isBitmapLike(*item) ? asBitmap(item->Graphic) : item->Graphic));
}

void TColorSetParamServices::SetImageGraphic(const QString& name, QLabel& image)
{
    if (const TPubResItem* item = LoadedImage(name))
        image.setPixmap(QPixmap::fromImage(item->Graphic));
}

void TColorSetParamServices::AssignImage(const QString& name, QImage& target)
{
    const TPubResItem* item = LoadedImage(name);
    if (item && isBitmapLike(*item))
        target = item->Graphic;
}

void TColorSetParamServices::AddToImageList(const QString& name, QList<QPixmap>& imageList, QSize cell)
{
    const TPubResItem* item = LoadedImage(name);
    if (!item || !isBitmapLike(*item))
        return;
    const QImage strip = asBitmap(item->Graphic);
    const int cells = cell.width() > 0 ? strip.width() / cell.width() : 0;
    if (cells == 0) {
        imageList.append(QPixmap::fromImage(strip));
        return;
    }
    for (int index = 0; index < cells; ++index)
        imageList.append(QPixmap::fromImage(strip.copy(index * cell.width(), 0, cell.width(), cell.height())));
}

QString TColorSetParamServices::GetImageDir()
{
    return FImageDir;
}

// ---- The parameter view ----------------------------------------------------------------

QString TColorSetParamServices::GetParamValue(const QString& section, const QString& name)
{
    const TPubResItem* item = Find(section, name);
    return item ? item->Text : QString();
}

QString TColorSetParamServices::GetParamValueDef(const QString& section, const QString& name, const QString& def)
{
    const QString value = GetParamValue(section, name);
    return value.isEmpty() ? def : value;
}

bool TColorSetParamServices::IsExists(const QString&, const QString&)
{
    return true;
}

bool TColorSetParamServices::RegisterParam(const QString&, const QString&, TPlugInParamType, const QString&,
                                           const QString&)
{
    return false;
}

QString TColorSetParamServices::GetParamDesc(const QString&, const QString&)
{
    return {};
}

void TColorSetParamServices::SetParamValue(const QString&, const QString&, const QString&, bool) {}

void TColorSetParamServices::SetParamValue(const QString&, const QString&, const QString&, const QString&, bool) {}

void TColorSetParamServices::SetMemParamValue(const QString&, const QString&, const QString&) {}

bool TColorSetParamServices::ReadBlobParamValue(const QString&, const QString&, QIODevice&)
{
    return false;
}

bool TColorSetParamServices::WriteBlobParamValue(const QString&, const QString&, QIODevice&, bool)
{
    return false;
}

QString TColorSetParamServices::ReadMemoParamValue(const QString&, const QString&)
{
    return {};
}

void TColorSetParamServices::WriteMemoParamValue(const QString&, const QString&, const QString&) {}

bool TColorSetParamServices::SaveToFile()
{
    return false;
}

classlib::ClientDataSet& TColorSetParamServices::GetData()
{
    return FNoData;
}

void TColorSetParamServices::SetIndex(const QString&) {}

}  // namespace palettehub
