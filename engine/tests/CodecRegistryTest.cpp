#include "vela/Codec.h"

#include "vela/Exception.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vela;

namespace
{

// Recognises files starting with its magic word and answers the type written after it.
class FakeCodec : public Codec
{
public:
    FakeCodec(const char* type, const char* magic, const char* answer) : type(type), magic(magic), answer(answer) {}

    DataStreamPtr code(MemoryDataStreamPtr&, CodecDataPtr&) const override { return DataStreamPtr(); }
    void codeToFile(MemoryDataStreamPtr&, const String&, CodecDataPtr&) const override {}
    DecodeResult decode(DataStreamPtr&) const override { return DecodeResult(); }
    TVelaName getType() const override { return TVelaName(type); }
    TVelaName getDataType() const override { return TVelaName("FakeData"); }
    TVelaName magicNumberToFileExt(const char* bytes, size_t count) const override
    {
        const size_t n = std::strlen(magic);
        if (count >= n && std::memcmp(bytes, magic, n) == 0)
            return TVelaName(answer);
        return TVelaName();
    }

private:
    const char* type;
    const char* magic;
    const char* answer;
};

// A fake codec registered for the life of the object.
class Registered : public FakeCodec
{
public:
    Registered(const char* type, const char* magic, const char* answer) : FakeCodec(type, magic, answer)
    {
        Codec::registerCodec(this);
    }
    ~Registered() override { Codec::unregisterCodec(this); }
};

using CodecRegistryTest = ::testing::Test;

TEST_F(CodecRegistryTest, NoCodecsNoExtensions)
{
    EXPECT_TRUE(Codec::getExtensions().empty());
    const char bytes[] = "anything";
    EXPECT_EQ(Codec::getCodec(bytes, sizeof bytes), nullptr);
}

TEST_F(CodecRegistryTest, LookupIgnoresCase)
{
    Registered png("png", "PNG", "png");
    EXPECT_EQ(Codec::getCodec(TVelaName("PNG")), &png);
    EXPECT_EQ(Codec::getCodec(TVelaName("Png")), &png);
    EXPECT_TRUE(Codec::isCodecRegistered(TVelaName("pNg")));
    EXPECT_EQ(Codec::getExtensions(), std::vector<TVelaName>{TVelaName("png")});
}

TEST_F(CodecRegistryTest, UnknownTypeThrowsWithLineBreak)
{
    try
    {
        Codec::getCodec(TVelaName("xyz"));
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getNumber(), Exception::ERR_ITEM_NOT_FOUND);
        EXPECT_EQ(e.getDescription(), "Can not find codec for 'xyz' image format.\n");
        EXPECT_EQ(e.getSource(), "Codec::getCodec");
    }
}

TEST_F(CodecRegistryTest, DuplicateTypeRefused)
{
    Registered a("tga", "", "");
    // Names are one entry whatever their case; the text is the first spelling interned.
    FakeCodec b("TGA", "", "");
    try
    {
        Codec::registerCodec(&b);
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getNumber(), Exception::ERR_DUPLICATE_ITEM);
        EXPECT_EQ(e.getDescription(), "tga already has a registered codec. ");
        EXPECT_EQ(e.getSource(), "Vela::Codec::registerCodec");
    }
    EXPECT_EQ(Codec::getCodec(TVelaName("tga")), &a);
}

TEST_F(CodecRegistryTest, MagicNumbers)
{
    Registered dds("dds", "DDS ", "dds");
    // Recognises JPEG bytes but is registered under another extension.
    FakeCodec jpgReader("jpg", "\xFF\xD8", "jpeg");
    Codec::registerCodec(&jpgReader);
    Registered jpeg("jpeg", "unused", "");

    EXPECT_EQ(Codec::getCodec("DDS |....", 9), &dds);
    EXPECT_EQ(Codec::getCodec("DDS", 3), nullptr);
    EXPECT_EQ(Codec::getCodec("\xFF\xD8\xFF", 3), &jpeg);
    EXPECT_EQ(Codec::getCodec("none", 4), nullptr);
    EXPECT_TRUE(dds.magicNumberMatch("DDS ", 4));
    EXPECT_FALSE(dds.magicNumberMatch("DDT ", 4));

    {
        // A codec naming a type that nobody registered makes the lookup throw.
        Registered orphan("aaa", "ORPH", "nothing");
        EXPECT_THROW(Codec::getCodec("ORPH", 4), ItemIdentityException);
    }

    Codec::unregisterCodec(&jpgReader);
    EXPECT_EQ(Codec::getCodec("\xFF\xD8\xFF", 3), nullptr);
}

} // namespace
