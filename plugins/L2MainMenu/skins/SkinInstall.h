#pragma once

#include "ZorShare100/InetDownload.h"

#include <QString>

// Downloading and installing the skin of a colour theme: its archive's
// address and SHA-256 come from "skinInfo.txt"; the download shows the
// progress window, the checked archive is unpacked into the skin's folder,
// and the theme is then applied through the address "皮肤设置".
namespace L2MainMenu {

struct TInstallableSkin;

// The characters of a URL's first 255 that may name a file: '.', digits and
// ASCII letters ("http://h/a/b-c.zip" gives "httphabc.zip").
QString FromURLLocalFile(const QString& url);
// The name the archive of a URL is downloaded to: FromURLLocalFile with its
// extension made ".zip".
QString SkinArchiveFileName(const QString& url);

// Downloads url into localFile, which appears only when the whole body came;
// progress may stop it. Only http and https, and bodies of a skin's size.
bool HttpDownFile(const QString& localFile, const QString& url, const ZorShare100::InetProgress& progress);

// Installs of one skin in a row: the first two apply it, a third in a row
// does not, so that a skin whose archive never brings the expected version
// is not downloaded over and over. An install of another skin begins a new row.
class TInstallCounter {
public:
    void Count(int themeIndex);
    // Whether the install of themeIndex, counted last, applies its skin.
    bool MayApply(int themeIndex) const;

private:
    int lastIndex_ = -1;
    int count_ = 0;
};

class TSkinInstaller {
public:
    // Downloads the skin's archive and, when it came, installs it. Nothing
    // happens without an address; an address that is not http or https, or
    // no SHA-256, is logged and nothing is downloaded.
    void ProcInstallSkin(const TInstallableSkin& skin);
    // Installs a downloaded archive and applies the skin, unless the archive
    // is refused (logged), another install began meanwhile or this is the
    // third install of the skin in a row; then marks the menu again.
    void DownOkCallBack(const QString& archiveFile, const QString& sha256, const TInstallableSkin& skin);

private:
    bool Download(const QString& archiveFile, const QString& url);

    bool cancelled_ = false;
    TInstallCounter counter_;
};

// The package's installer.
TSkinInstaller& SkinInstaller();

}  // namespace L2MainMenu
