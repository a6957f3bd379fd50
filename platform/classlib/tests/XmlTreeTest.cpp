#include "ZorControl/general/qplrole/XmlTree.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

TEST(XmlTreeTest, TheTreeHoldsTheElementsWithTheirAttributesInOrder)
{
    QString error;
    const auto root = TXmlReader::LoadFromText(
        R"(<?xml version="1.0"?><root a="1"><!-- note --><item id="1" name="x"/>text<item id="2"><sub/></item></root>)",
        &error);
    ASSERT_TRUE(root) << error.toStdString();
    EXPECT_EQ(root->GetName(), QStringLiteral("root"));
    EXPECT_EQ(root->GetAttribute(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_TRUE(root->GetAttribute(QStringLiteral("b")).isEmpty());
    ASSERT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(root->FindChild(QStringLiteral("item"), QStringLiteral("id"), QStringLiteral("2")),
              root->GetChildren()[1].get());
    EXPECT_EQ(root->FindChild(QStringLiteral("item"), QStringLiteral("id"), QStringLiteral("3")), nullptr);
    EXPECT_EQ(root->FindChild(QStringLiteral("Item"), QStringLiteral("id"), QStringLiteral("1")), nullptr);
    EXPECT_EQ(root->GetChildren()[1]->GetChildren().size(), 1u);
}

TEST(XmlTreeTest, TextThatIsNoWellFormedXmlGivesNoTreeAndAReason)
{
    const QByteArray deep = QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100);
    const QByteArray many = "<a>" + QByteArray("<b/>").repeated(1 << 16) + "</a>";
    for (const QByteArray& text : {QByteArray(), QByteArray("plain text"), QByteArray("<a><b></a>"),
                                   QByteArray("<a></a><b/>"), QByteArray("<a x=1/>"), deep, many}) {
        QString error;
        EXPECT_FALSE(TXmlReader::LoadFromText(text, &error)) << text.left(40).toStdString();
        EXPECT_FALSE(error.isEmpty()) << text.left(40).toStdString();
    }
}

// Entities declared in a document type expand wherever they are named: a few
// kilobytes of references would make attributes of gigabytes.
TEST(XmlTreeTest, ADocumentTypeIsRefused)
{
    const QByteArray entity = "<!ENTITY a \"" + QByteArray(4000, 'a') + "\">";
    const QByteArray references = QByteArray("&a;").repeated(100);
    for (const QByteArray& text :
         {QByteArray("<!DOCTYPE r><r/>"), "<!DOCTYPE r [" + entity + "]><r x=\"" + references + "\"/>"}) {
        QString error;
        EXPECT_FALSE(TXmlReader::LoadFromText(text, &error)) << text.left(40).toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("document type"))) << error.toStdString();
    }
}

TEST(XmlTreeTest, AFileThatCannotBeReadGivesNoTree)
{
    QString error;
    EXPECT_FALSE(TXmlReader::LoadFromFile(QStringLiteral("/nonexistent/file.xml"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/file.xml")));
}

}  // namespace
