#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

class QLabel;
class QWidget;
class QLineEdit;

// The login frame's look: the pictures of the program's skin folder and the
// colours of the current theme.
namespace L1Login {

// The skin folder's file, when it exists: the copy in the data folder's
// "Skin/", else the one beside the program.
std::optional<QString> SkinFile(const QString& fileName);
// Loads the skin picture file into the image, else fallback when given and
// present; otherwise the image keeps what it shows.
void LoadSkinPicture(QLabel& image, const QString& file, const QString& fallback = {});
void LoadSkinImage(QImage& image, const QString& file, const QString& fallback = {});

// The product's top picture and its fallback: "LoginTop_<n>.jpg" then
// "LoginTop.jpg" for the products that have their own, "LoginTop.jpg" alone
// for any other.
struct TTopPicture {
    QString file;
    QString fallback;
};
TTopPicture TopPicture(int productNo);
// "主系统"/"产品号" of the per-user parameters; def when it is no integer.
int UserProductNo(int def);

// The current theme's colour of that name; nothing without a theme.
std::optional<QColor> ThemeColor(const QString& name);
void SetTextColour(QWidget& control, const QString& colourName);
void SetEditColours(QLineEdit& edit, const QString& backgroundName, const QString& textName);

}  // namespace L1Login
