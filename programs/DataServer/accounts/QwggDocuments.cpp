#include "DataServer/accounts/QwggDocuments.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/TerminalDefaults.h"

#include <QString>

namespace dataserver {
namespace {

// The lines every document holds.
QStringList documentLines(const QStringList& components)
{
    // The caller must have checked that there is a last component with a dot in it, as first()
    // needs a valid length. The components keep their letter case, so "Report.PDF" is titled
    // "Report".
    const QString name = components.last();
    return {QStringLiteral("[模拟]") + name.first(name.lastIndexOf(u'.')),
            QStringLiteral("文件：QWGG/") + components.join(u'/'),
            QStringLiteral("本文件由模拟服务器生成，代替同名的原始文件；内容是模拟的，不构成任何投资建议。")};
}

QByteArray spreadsheetDocument(const QStringList& lines)
{
    QByteArray rows;
    for (const QString& line : lines)
        rows += "<Row><Cell><Data ss:Type=\"String\">" + line.toHtmlEscaped().toUtf8() + "</Data></Cell></Row>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           "<Worksheet ss:Name=\"Sheet1\"><Table>\n"
           + rows + "</Table></Worksheet>\n</Workbook>\n";
}

}  // namespace

QByteArray onePagePdf(const QStringList& lines)
{
    // Text starts 60 points from the left and 780 up on a page 842 high, and each T* moves down by
    // the 18 points set with TL.
    QByteArray content = "BT /F1 12 Tf 60 780 Td 18 TL\n";
    for (const QString& line : lines) {
        QByteArray units;
        // Each UTF-16 unit becomes four hexadecimal digits, "A" giving 0041, as the font's
        // two-byte encoding expects. The halves of a surrogate pair are replaced one by one, so
        // such a character shows as two question marks.
        for (const QChar c : line)
            units += QByteArray::number(c.isSurrogate() ? u'?' : c.unicode(), 16).rightJustified(4, '0');
        content += '<' + units.toUpper() + "> Tj T*\n";
    }
    content += "ET\n";
    // An object's number is its place in this list plus one, and the references such as "5 0 R"
    // rely on it. Inserting or moving an object means renumbering them.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H /DescendantFonts [6 0 R] >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        // Latin letters and digits (CIDs 1 to 95) half as wide as Chinese characters.
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> /DW 1000 /W [1 95 500] "
        "/FontDescriptor 7 0 R >>",
        "<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 /FontBBox [-25 -254 1000 880] /ItalicAngle 0 "
        "/Ascent 880 /Descent -120 /CapHeight 880 /StemV 93 >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, so it points at the object's number. The header
        // line is 9 bytes long, so object 1 starts at offset 9.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the objects because entry 0 heads the list of free objects. Every
    // entry must be exactly 20 bytes, hence the padding to ten digits and the blank before the
    // line end.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

std::optional<QByteArray> qwggDocument(const QStringList& components)
{
    const QString name = components.isEmpty() ? QString() : components.last().toCaseFolded();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Refuses an empty path, a name without a dot and a name that is only an extension, such as
    // ".pdf". documentLines() depends on this check.
    if (dot <= 0)
        return std::nullopt;
    const QStringView type = QStringView(name).sliced(dot + 1);
    const QStringList lines = documentLines(components);
    if (type == u"pdf")
        return onePagePdf(lines);
    if (type == u"doc")
        return minimalRtf(lines.join(u'\n'));
    if (type == u"txt")
        return lines.join(u'\n').toUtf8() + '\n';
    if (type == u"xls")
        return spreadsheetDocument(lines);
    return std::nullopt;
}

void addQwggDocuments(ContentFiles& files)
{
    files.addTree(QStringLiteral("QWGG"), qwggDocument);
}

}  // namespace dataserver
