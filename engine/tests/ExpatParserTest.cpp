// The Expat reader: events of documents and fragments in UTF-16, attribute sets and their typed getters,
// and clean errors for malformed input.
#include "MemoryStream.h"
#include "VelaLogCapture.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/ExpatParser.h"
#include "vela/XMLHandler.h"

#include "plat/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Vela;

namespace
{

// Writes every event as one line of GBK text.
class Recorder : public XMLHandler
{
public:
    void elementStart(const WString& element, const XMLAttributes& attributes) override
    {
        std::string line = "<" + plat::wideToGbk(element);
        for (size_t i = 0; i < attributes.getCount(); ++i)
            line += " " + plat::wideToGbk(attributes.getName(i)) + "=" + plat::wideToGbk(attributes.getValue(i));
        events.push_back(line + ">");
    }
    void elementEnd(const WString& element) override { events.push_back("</" + plat::wideToGbk(element) + ">"); }
    void text(const WString& piece) override
    {
        // Runs may come in pieces: join neighbouring ones.
        if (!events.empty() && events.back().rfind("text:", 0) == 0)
            events.back() += plat::wideToGbk(piece);
        else
            events.push_back("text:" + plat::wideToGbk(piece));
    }
    std::vector<std::string> events;
};

class ExpatParserTest : public ::testing::Test
{
protected:
    CapturedLog log;
};

TEST_F(ExpatParserTest, FragmentsNeedNoSingleRootAndHideTheWrapper)
{
    struct Case
    {
        const char16_t* text;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {u"<a x=\"1\"/><b/>", {"<a x=1>", "</a>", "<b>", "</b>"}},
        {u"plain text", {"text:plain text"}},
        {u"<a>open", {"<a>", "text:open"}},
        {u"x &amp; <i>\u4e2d</i>", {"text:x & ", "<i>", "text:中", "</i>"}},
        {u"", {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(plat::wideToUtf8(row.text));
        Recorder recorder;
        ExpatParser::parseXMLString(recorder, row.text);
        EXPECT_EQ(recorder.events, row.events);
    }
}

TEST_F(ExpatParserTest, ErrorsInsideAFragmentThrowAfterTheEventsBeforeThem)
{
    Recorder recorder;
    try
    {
        ExpatParser::parseXMLString(recorder, u"<a></b>");
        FAIL();
    }
    catch (const InternalErrorException& e)
    {
        EXPECT_EQ(e.getDescription(), "");
        EXPECT_EQ(e.getSource(), "ExpatParser::parseXMLString");
        EXPECT_EQ(e.getFile(), "ExpatParser");
        EXPECT_EQ(e.getLine(), 152);
    }
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a>"}));
}

TEST_F(ExpatParserTest, StreamsParseAsWholeDocumentsInTheirDeclaredEncoding)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><list><file name=\"b\" a=\"2\">t</file></list>",
         {"<list>", "<file a=2 name=b>", "text:t", "</file>", "</list>"}},
        {"\xEF\xBB\xBF<r v=\"\xE4\xB8\xAD\"/>", {"<r v=中>", "</r>"}},
        {std::string("\xFF\xFE<\0r\0/\0>\0", 10), {"<r>", "</r>"}},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>", {"<r>", "text:\xA8\xA6", "</r>"}},
    };
    for (const Case& row : cases)
    {
        Recorder recorder;
        ExpatParser::parseXMLFile(recorder, memoryStream(row.bytes));
        EXPECT_EQ(recorder.events, row.events);
    }
}

TEST_F(ExpatParserTest, MalformedDocumentsThrowCleanly)
{
    const std::string cases[] = {
        "", "<a>", "<a></b>", "<a x=1/>", "<a/><b/>", std::string("<a>\0</a>", 8), "<a>&undefined;</a>", "\xC3<a/>"};
    for (const std::string& bytes : cases)
    {
        Recorder recorder;
        try
        {
            ExpatParser::parseXMLFile(recorder, memoryStream(bytes));
            ADD_FAILURE() << bytes;
        }
        catch (const InternalErrorException& e)
        {
            EXPECT_EQ(e.getSource(), "ExpatParser::parseXMLFile");
            EXPECT_EQ(e.getLine(), 75);
        }
    }
}

TEST_F(ExpatParserTest, AStreamOnDiskIsReadWhole)
{
    const std::string path = log.dir().file("doc.xml");
    std::string body = "<r>";
    for (int i = 0; i < 5000; ++i)
        body += "<e n=\"" + std::to_string(i) + "\"/>";
    body += "</r>";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(body.data(), 1, body.size(), file);
    std::fclose(file);
    Recorder recorder;
    ExpatParser::parseXMLFile(recorder, DataStreamPtr(new FileHandleDataStream(std::fopen(path.c_str(), "rb"))));
    ASSERT_EQ(recorder.events.size(), 10002u);
    EXPECT_EQ(recorder.events[10000], "</e>");
}

TEST_F(ExpatParserTest, AHandlerExceptionStopsTheParseAndReachesTheCaller)
{
    class Thrower : public XMLHandler
    {
    public:
        void elementStart(const WString&, const XMLAttributes&) override
        {
            ++starts;
            throw std::runtime_error("stop");
        }
        int starts = 0;
    } thrower;
    EXPECT_THROW(ExpatParser::parseXMLString(thrower, u"<a/><b/>"), std::runtime_error);
    EXPECT_EQ(thrower.starts, 1);
}

TEST_F(ExpatParserTest, AttributesAreOrderedByNameWithTypedGetters)
{
    XMLAttributes set;
    set.add(u"b", u"second");
    set.add(u"a", u"first");
    set.add(u"flag", u"1");
    set.add(u"n", u"  42abc");
    set.add(u"f", u"2.5e1x");
    set.add(u"bad", u"True");
    EXPECT_EQ(set.getName(0), u"a");
    EXPECT_EQ(set.getName(1), u"b");
    EXPECT_EQ(set.getValue(1), u"second");
    set.add(u"a", u"replaced");
    EXPECT_EQ(set.getValue(u"a"), u"replaced");
    EXPECT_EQ(set.getCount(), 6u);
    set.remove(u"b");
    set.remove(u"absent");
    EXPECT_FALSE(set.exists(u"b"));

    EXPECT_TRUE(set.getValueAsBool(u"flag"));
    EXPECT_TRUE(set.getValueAsBool(u"missing", true));
    EXPECT_EQ(set.getValueAsInteger(u"n"), 42);
    EXPECT_EQ(set.getValueAsInteger(u"missing", -3), -3);
    EXPECT_FLOAT_EQ(set.getValueAsFloat(u"f"), 25.0f);
    EXPECT_EQ(set.getValueAsString(u"missing", u"d"), u"d");

    struct Failure
    {
        std::function<void()> call;
        const char* description;
        const char* source;
        int line;
    };
    const Failure failures[] = {
        {[&] { set.getName(5); },
         "XMLAttributes::getName - The specified index is out of range for this XMLAttributes block.",
         "XMLAttributes::getName", 50},
        {[&] { set.getValue(size_t(-1)); },
         "XMLAttributes::getValue - The specified index is out of range for this XMLAttributes block.",
         "XMLAttributes::getValue", 63},
        {[&] { set.getValue(u"missing"); }, "XMLAttributes::getValue - no value exists for an attribute named '",
         "XMLAttributes::getValue", 82},
        {[&] { set.getValueAsBool(u"bad"); },
         "XMLAttributes::getValueAsInteger - failed to convert attribute 'bad' with value 'True' to bool.",
         "XMLAttributes::getValue", 111},
    };
    for (const Failure& row : failures)
    {
        try
        {
            row.call();
            ADD_FAILURE() << row.description;
        }
        catch (const InvalidParametersException& e)
        {
            EXPECT_EQ(e.getDescription(), row.description);
            EXPECT_EQ(e.getSource(), row.source);
            EXPECT_EQ(e.getFile(), "XMLAttributes");
            EXPECT_EQ(e.getLine(), row.line);
        }
    }
}

} // namespace
