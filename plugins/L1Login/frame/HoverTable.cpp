/*
 * Looks up, by control name, what a control shows under the pointer and after it leaves.
 * HoverPictures first answers for the buttons whose pictures depend on the tag or on the phone
 * panel's mode and state, then searches a fixed table; HoverColours needs a table alone. Nothing
 * is loaded here: the results are file names and colour names.
 */
#include "L1Login/frame/HoverTable.h"

#include <array>
#include <utility>

namespace L1Login {
namespace {

struct THoverRow {
    // A view, not a copy: it points at a string literal, which lives as long as the program.
    QStringView control;
    THoverLook look;
};

template <std::size_t Count>
std::optional<THoverLook> lookOf(const std::array<THoverRow, Count>& rows, QStringView control)
{
    for (const THoverRow& row : rows)
        if (row.control == control)
            return row.look;
    return std::nullopt;
}

THoverLook look(const char* over, const char* left)
{
    return {QString::fromLatin1(over), QString::fromLatin1(left)};
}

}  // namespace

std::optional<THoverLook> HoverPictures(QStringView control, int tag, int panelMode, int panelState)
{
    // Tag 2, for example, gives "Ktlv_LoginActive2.png" under the pointer and
    // "Ktlv_LoginNormal2.png" after it.
    if (control == u"Img_Login2" || control == u"Img_Login3" || control == u"Img_Login4")
        return THoverLook{QStringLiteral("Ktlv_LoginActive%1.png").arg(tag),
                          QStringLiteral("Ktlv_LoginNormal%1.png").arg(tag)};
    if (control == u"imgGetUser")
        return panelMode == 2 ? look("LoginUsrCfgAct.png", "LoginUsrCfg.png")
                              : look("LoginGetUserAct.png", "LoginGetUser.png");
    if (control == u"imgGetOK")
        return panelState == 1 ? look("FindPwdAct.png", "FindPwdN.png") : look("LoginUsrCfgAct.png", "LoginUsrCfg.png");
    // Built on the first call that gets this far and then kept, so only pictures that depend on no
    // argument may go in.
    static const std::array rows{
        THoverRow{u"Img_Close", look("Login_CloseY.png", "Login_CloseN.png")},
        THoverRow{u"Img_Login", look("LoginActive.png", "LoginNormal.png")},
        THoverRow{u"Img_Cancle", look("LoginActive02.png", "LoginNorma02.png")},
        THoverRow{u"imgFreeLogin", look("LoginFreeAct.png", "LoginFree.png")},
        THoverRow{u"imgRGClose", look("RG_CloseY.png", "RG_CloseN.png")},
    };
    return lookOf(rows, control);
}

std::optional<THoverLook> HoverColours(QStringView control)
{
    static const std::array rows{
        THoverRow{u"Lbl_RemPass", look("LogColor_EYes", "LoginShowInfo")},
        THoverRow{u"Lbl_NetSet", look("NetSetActive", "LoginShowInfo")},
        THoverRow{u"Lbl_NetSet2", look("NetSetActive", "LoginShowInfo")},
        THoverRow{u"lblRegister", look("NetSetActive", "LoginShowInfo")},
        THoverRow{u"lbl2", look("NetSetActive", "LoginShowInfo")},
    };
    return lookOf(rows, control);
}

}  // namespace L1Login
