// The TinyXML document wrapper: documents written and read back, component readers, and the error that
// names the stream and the parser's complaint.
#include "MemoryStream.h"
#include "VelaLogCapture.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/XMLSerializer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vela;

namespace
{

class XMLSerializerTest : public ::testing::Test
{
protected:
    CapturedLog log;
};

TEST_F(XMLSerializerTest, ADocumentWrittenReadsBackTheSame)
{
    XMLSerializer writer;
    ASSERT_TRUE(writer.createDocument("TransformInfo"));
    auto* root = writer.getDocument()->FirstChildElement("TransformInfo");
    ASSERT_NE(root, nullptr);
    writer.setAttribute(root, "Version", "2");
    auto* position = writer.addChildElement(root, "Position")->ToElement();
    writer.setAttribute(position, "x", "1.5");
    writer.setAttribute(position, "y", "-2");
    writer.setAttribute(position, "z", "3");
    auto* colour = writer.addChildElement(root, "Colour")->ToElement();
    for (const char* c : {"r", "g", "b"})
        writer.setAttribute(colour, c, "0.25");
    auto* turn = writer.addChildElement(root, "Turn")->ToElement();
    writer.setAttribute(turn, "w", "0.5");
    writer.setAttribute(turn, "x", "0.5");
    writer.setAttribute(turn, "y", "0.5");
    writer.setAttribute(turn, "z", "0.5");
    writer.setAttribute(turn, "name", "转");

    TiXmlPrinter printer;
    writer.getDocument()->Accept(&printer);
    XMLSerializer::DocumentPtr kept = writer.getDocumentPtr();
    XMLSerializer reader;
    DataStreamPtr stream = memoryStream(printer.CStr());
    ASSERT_TRUE(reader.openXML(stream));
    writer.createDocument("Other"); // the old document lives on in kept
    EXPECT_NE(kept->FirstChildElement("TransformInfo"), nullptr);

    const TiXmlElement* readRoot = reader.getDocument()->FirstChildElement("TransformInfo");
    ASSERT_NE(readRoot, nullptr);
    EXPECT_EQ(XMLSerializer::getAttribute("Version", readRoot), "2");
    EXPECT_EQ(XMLSerializer::readVector3(readRoot->FirstChildElement("Position")), Vector3(1.5f, -2, 3));
    EXPECT_EQ(XMLSerializer::readColourValue(readRoot->FirstChildElement("Colour")),
              ColourValue(0.25f, 0.25f, 0.25f, 1));
    const TiXmlElement* readTurn = readRoot->FirstChildElement("Turn");
    EXPECT_EQ(XMLSerializer::readQuaternion(readTurn), Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(XMLSerializer::getAttribute("name", readTurn), "转");
}

TEST_F(XMLSerializerTest, MissingPiecesReadAsEmptyOrZero)
{
    XMLSerializer xml;
    DataStreamPtr stream = memoryStream("<r><empty/><c r=\"1\" g=\"x\" b=\"1\" a=\"\"/></r>");
    ASSERT_TRUE(xml.openXML(stream));
    const TiXmlElement* root = xml.getDocument()->RootElement();
    EXPECT_EQ(XMLSerializer::getAttribute("x", nullptr), "");
    EXPECT_EQ(XMLSerializer::getAttribute("absent", root), "");
    EXPECT_EQ(XMLSerializer::readVector3(root->FirstChildElement("empty")), Vector3(0, 0, 0));
    EXPECT_EQ(XMLSerializer::readColourValue(root->FirstChildElement("c")), ColourValue(1, 0, 1, 0));
    EXPECT_EQ(XMLSerializer::readVector3(nullptr), Vector3(0, 0, 0));
    EXPECT_EQ(xml.addChildElement(nullptr, "x"), nullptr);
}

TEST_F(XMLSerializerTest, MalformedDocumentsThrowNamingTheStreamAndTheError)
{
    const char* cases[] = {"<a><b></a>", "", "<a x=\"1/>", "<a>\n<b\n", "<a>\n</b>"};
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        XMLSerializer xml;
        DataStreamPtr stream = memoryStream(text, "broken.xml");
        try
        {
            xml.openXML(stream);
            ADD_FAILURE();
        }
        catch (const InvalidParametersException& e)
        {
            const TiXmlDocument* failed = xml.getDocument();
            ASSERT_NE(failed, nullptr); // the failed document stays
            const std::string expected = "打开XML文件失败:broken.xml " + std::string(failed->ErrorDesc()) +
                                         " ErrorID:" + std::to_string(failed->ErrorId()) +
                                         " ErrorRow:" + std::to_string(failed->ErrorRow()) +
                                         " ErrorCol:" + std::to_string(failed->ErrorCol());
            EXPECT_EQ(e.getDescription(), expected);
            EXPECT_EQ(e.getSource(), "XMLSerializer::openXML");
            EXPECT_EQ(e.getFile(), "src/VelaBase/XMLSerializer");
            if (std::strcmp(text, "<a>\n</b>") == 0) // rows count from 1
            {
                EXPECT_NE(e.getDescription().find(" ErrorRow:2 "), std::string::npos);
            }
        }
    }
}

} // namespace
