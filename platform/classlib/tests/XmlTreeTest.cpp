#include "classlib/XmlTree.h"

#include <gtest/gtest.h>

namespace classlib {
namespace {

TEST(XmlTreeTest, TheTreeHoldsTheElementsWithTheirAttributesInOrder)
{
    QString error;
    const auto root = XmlReader::loadFromText(
        R"(<?xml version="1.0"?><root a="1"><!-- note --><item id="1" name="x"/>text<item id="2"><sub/></item></root>)",
        &error);
    ASSERT_TRUE(root) << error.toStdString();
    EXPECT_EQ(root->name(), QStringLiteral("root"));
    EXPECT_EQ(root->attribute(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_TRUE(root->attribute(QStringLiteral("b")).isEmpty());
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->findChild(QStringLiteral("item"), QStringLiteral("id"), QStringLiteral("2")),
              root->children()[1].get());
    EXPECT_EQ(root->findChild(QStringLiteral("item"), QStringLiteral("id"), QStringLiteral("3")), nullptr);
    EXPECT_EQ(root->findChild(QStringLiteral("Item"), QStringLiteral("id"), QStringLiteral("1")), nullptr);
    EXPECT_EQ(root->children()[1]->children().size(), 1u);
}

TEST(XmlTreeTest, TextThatIsNoWellFormedXmlGivesNoTreeAndAReason)
{
    const QByteArray deep = QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100);
    const QByteArray many = "<a>" + QByteArray("<b/>").repeated(1 << 16) + "</a>";
    for (const QByteArray& text : {QByteArray(), QByteArray("plain text"), QByteArray("<a><b></a>"),
                                   QByteArray("<a></a><b/>"), QByteArray("<a x=1/>"), deep, many}) {
        QString error;
        EXPECT_FALSE(XmlReader::loadFromText(text, &error)) << text.left(40).toStdString();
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
        EXPECT_FALSE(XmlReader::loadFromText(text, &error)) << text.left(40).toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("document type"))) << error.toStdString();
    }
}

// The reader compares each attribute with every other of its element: one
// element of a hundred thousand attributes would take half a minute.
TEST(XmlTreeTest, AttributesPastTheirCapsAreRefusedBeforeTheyAreParsed)
{
    const auto attributes = [](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += " a" + QByteArray::number(i) + "=\"=\"";
        return text;
    };
    const QByteArray ofOneElement = "<r" + attributes(64) + "/>";
    const QByteArray ofManyElements = "<r>" + ("<e" + attributes(64) + "/>").repeated(1 << 12) + "</r>";
    for (const QByteArray& text : {ofOneElement, ofManyElements}) {
        QString error;
        EXPECT_TRUE(XmlReader::loadFromText(text, &error)) << error.toStdString();
    }
    // Signs in values, comments, character data and instructions are no attributes.
    const QByteArray signs = QByteArray("=").repeated(100);
    const QByteArray elsewhere = "<r a='>" + signs + "' b=\"" + signs + "\"><!--" + signs + "--><![CDATA[" + signs +
                                 "]]><?pi " + signs + "?>" + signs + "</r>";
    EXPECT_TRUE(XmlReader::loadFromText(elsewhere, nullptr));

    const QByteArray onePastOfAnElement = "<r" + attributes(65) + "/>";
    const QByteArray onePastInAll = "<r>" + ("<e" + attributes(64) + "/>").repeated(1 << 12) + "<e a=\"\"/></r>";
    for (const QByteArray& text : {onePastOfAnElement, onePastInAll}) {
        QString error;
        EXPECT_FALSE(XmlReader::loadFromText(text, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("attributes"))) << error.toStdString();
    }
}

TEST(XmlTreeTest, AFileThatCannotBeReadGivesNoTree)
{
    QString error;
    EXPECT_FALSE(XmlReader::loadFromFile(QStringLiteral("/nonexistent/file.xml"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/file.xml")));
}

}  // namespace
}  // namespace classlib
