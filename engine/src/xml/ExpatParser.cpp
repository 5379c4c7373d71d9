#include "vela/ExpatParser.h"

#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/XMLHandler.h"

#include "plat/text.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <string_view>

namespace Vela
{

namespace
{
constexpr const char* kFile = "ExpatParser";
constexpr const char* kCreateFailed = "ExpatParser::parseXMLFile - Unable to create a new Expat Parser";

// Expat works in UTF-8 here; the handlers see UTF-16.
WString wide(const XML_Char* text, int length)
{
    return plat::utf8ToWide(std::string_view(text, size_t(length)));
}

WString wide(const XML_Char* text)
{
    return plat::utf8ToWide(std::string_view(text));
}

void* XMLCALL allocate(size_t size)
{
    return getMalloc()->malloc(size);
}

void* XMLCALL reallocate(void* block, size_t size)
{
    return getMalloc()->realloc(block, size);
}

void XMLCALL release(void* block)
{
    getMalloc()->free(block);
}

// The parser and what the callbacks need. A handler's exception must not unwind through Expat: it stops the
// parser and is thrown again once Expat has returned.
class Session
{
public:
    Session() : parser(create()) {}
    ~Session()
    {
        if (parser)
            XML_ParserFree(parser);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    XML_Parser get() const { return parser; }

    void attach(XMLHandler* target)
    {
        handler = target;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &Session::onStart, &Session::onEnd);
        XML_SetCharacterDataHandler(parser, &Session::onText);
    }

    void detach()
    {
        XML_SetElementHandler(parser, nullptr, nullptr);
        XML_SetCharacterDataHandler(parser, nullptr);
        handler = nullptr;
    }

    // Feeds bytes in pieces Expat can take; false when Expat reports an error.
    bool feed(const char* data, size_t size, bool isFinal)
    {
        do
        {
            const int piece = int(std::min<size_t>(size, INT_MAX / 2));
            const bool last = size_t(piece) == size;
            const XML_Status status = XML_Parse(parser, data, piece, isFinal && last ? XML_TRUE : XML_FALSE);
            if (failure)
                std::rethrow_exception(std::exchange(failure, nullptr));
            if (status != XML_STATUS_OK)
                return false;
            data += piece;
            size -= size_t(piece);
        } while (size != 0);
        return true;
    }

private:
    static XML_Parser create()
    {
        static const XML_Memory_Handling_Suite memory = {&allocate, &reallocate, &release};
        return XML_ParserCreate_MM(nullptr, &memory, nullptr);
    }

    template <class F>
    static void guarded(void* userData, F&& call)
    {
        auto* session = static_cast<Session*>(userData);
        if (!session->handler || session->failure)
            return;
        try
        {
            call(*session->handler);
        }
        catch (...)
        {
            session->failure = std::current_exception();
            XML_StopParser(session->parser, XML_FALSE);
        }
    }

    static void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        guarded(userData,
                [&](XMLHandler& target)
                {
                    XMLAttributes set;
                    for (size_t i = 0; attributes[i] && attributes[i + 1]; i += 2)
                        set.add(wide(attributes[i]), wide(attributes[i + 1]));
                    target.elementStart(wide(name), set);
                });
    }

    static void XMLCALL onEnd(void* userData, const XML_Char* name)
    {
        guarded(userData, [&](XMLHandler& target) { target.elementEnd(wide(name)); });
    }

    static void XMLCALL onText(void* userData, const XML_Char* text, int length)
    {
        guarded(userData, [&](XMLHandler& target) { target.text(wide(text, length)); });
    }

    XML_Parser parser;
    XMLHandler* handler = nullptr;
    std::exception_ptr failure;
};

[[noreturn]] void fail(const String& description, const char* source, int line)
{
    throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(description, source, kFile, line);
}
} // namespace

void ExpatParser::parseXMLFile(XMLHandler& handler, const DataStreamPtr& stream)
{
    Session session;
    if (!session.get())
        fail(kCreateFailed, "ExpatParser::parseXMLFile", 50);
    session.attach(&handler);
    String content;
    if (stream)
    {
        if (stream->isInMemory() && stream->getPtr())
        {
            content.assign(reinterpret_cast<const char*>(stream->getPtr()), stream->size());
        }
        else
        {
            char buffer[16384];
            while (size_t count = stream->read(buffer, sizeof(buffer)))
                content.append(buffer, count);
        }
    }
    if (!session.feed(content.data(), content.size(), true))
        fail("", "ExpatParser::parseXMLFile", 75);
}

void ExpatParser::parseXMLString(XMLHandler& handler, const WString& text)
{
    Session session;
    if (!session.get())
        fail(kCreateFailed, "ExpatParser::parseXMLFile", 116);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 6)
    // Every event of the fragment must arrive before the closing tag is fed with the handler detached.
    XML_SetReparseDeferralEnabled(session.get(), XML_FALSE);
#endif
    static const char open[] = "<root>";
    static const char close[] = "</root>";
    session.feed(open, sizeof(open) - 1, false);
    session.attach(&handler);
    const std::string utf8 = plat::wideToUtf8(text);
    if (!session.feed(utf8.data(), utf8.size(), false))
        fail("", "ExpatParser::parseXMLString", 152);
    session.detach();
    session.feed(close, sizeof(close) - 1, true);
}

} // namespace Vela
