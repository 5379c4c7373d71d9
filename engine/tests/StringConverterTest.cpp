#include "vela/StringConverter.h"

#include <gtest/gtest.h>

using namespace Vela;

namespace
{

TEST(StringConverterTest, NumbersToText)
{
    EXPECT_EQ(StringConverter::toString(0.5f), "0.5");
    EXPECT_EQ(StringConverter::toString(1.0f), "1");
    EXPECT_EQ(StringConverter::toString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(StringConverter::toString(3.14159265f, 3), "3.14");
    EXPECT_EQ(StringConverter::toString(2.5f, 6, 6, '*'), "***2.5");
    EXPECT_EQ(StringConverter::toString(7, 3, '0'), "007");
    EXPECT_EQ(StringConverter::toString(-42), "-42");
    EXPECT_EQ(StringConverter::toString(7, 0, ' ', std::ios::showpos), "+7");
    EXPECT_EQ(StringConverter::toString(7, 3, '*', std::ios::left), "7**");
    EXPECT_EQ(StringConverter::toString(4000000000u), "4000000000");
    EXPECT_EQ(StringConverter::toString(-5L, 4), "  -5");
    EXPECT_EQ(StringConverter::toString(4000000000UL), "4000000000");
    EXPECT_EQ(StringConverter::toString(true), "true");
    EXPECT_EQ(StringConverter::toString(false), "false");
    EXPECT_EQ(StringConverter::toString(true, true), "yes");
    EXPECT_EQ(StringConverter::toString(false, true), "no");
}

TEST(StringConverterTest, CompoundValuesToText)
{
    EXPECT_EQ(StringConverter::toString(Vector2(1, 2)), "1 2");
    EXPECT_EQ(StringConverter::toString(Vector3(1, 2, 3)), "1 2 3");
    EXPECT_EQ(StringConverter::toString(Vector4(1, 2.5f, -3, 4)), "1 2.5 -3 4");
    EXPECT_EQ(StringConverter::toString(Quaternion(1, 0, 0.5f, 0)), "1 0 0.5 0");
    EXPECT_EQ(StringConverter::toString(ColourValue(0.1f, 0.2f, 0.3f, 1)), "0.1 0.2 0.3 1");
    EXPECT_EQ(StringConverter::toString(Matrix3::IDENTITY), "1 0 0 0 1 0 0 0 1");
    Matrix4 m = Matrix4::IDENTITY;
    m[0][3] = 1.23456789f;
    EXPECT_EQ(StringConverter::toString(m, 3), "1 0 0 1.23 0 1 0 0 0 0 1 0 0 0 0 1");
    EXPECT_EQ(StringConverter::toString(StringVector{"a", "b c", "d"}), "a b c d");
    EXPECT_EQ(StringConverter::toString(StringVector{}), "");
}

TEST(StringConverterTest, NumbersFromText)
{
    EXPECT_EQ(StringConverter::parseInt("12abc"), 12);
    EXPECT_EQ(StringConverter::parseInt("abc"), 0);
    EXPECT_EQ(StringConverter::parseInt(""), 0);
    EXPECT_EQ(StringConverter::parseInt("  -7"), -7);
    EXPECT_FLOAT_EQ(StringConverter::parseReal("   2.5e1x"), 25.0f);
    EXPECT_EQ(StringConverter::parseReal("x1"), 0.0f);
    EXPECT_EQ(StringConverter::parseUnsignedInt("4000000000"), 4000000000u);
    EXPECT_EQ(StringConverter::parseLong("-123 4"), -123);
    EXPECT_EQ(StringConverter::parseUnsignedLong("99"), 99u);

    struct Case
    {
        const char* text;
        bool value;
    };
    const Case bools[] = {{"TRUE", true}, {"Yes", true}, {"yesterday", true}, {"10", true},  {"1", true},
                          {"on", false},  {"", false},   {"tru", false},      {"ye", false}, {"false", false}};
    for (const Case& c : bools)
        EXPECT_EQ(StringConverter::parseBool(c.text), c.value) << c.text;

    const Case numbers[] = {{"1.5", true},  {"1e3", true}, {"1.5 ", false}, {"", false},
                            {"abc", false}, {" -2", true}, {"3x", false}};
    for (const Case& c : numbers)
        EXPECT_EQ(StringConverter::isNumber(c.text), c.value) << c.text;
}

TEST(StringConverterTest, CompoundValuesFromText)
{
    EXPECT_EQ(StringConverter::parseVector3("1  2 \t3"), Vector3(1, 2, 3));
    EXPECT_EQ(StringConverter::parseVector3("1 2 3 4"), Vector3::ZERO);
    EXPECT_EQ(StringConverter::parseVector3("1 x 3"), Vector3(1, 0, 3));
    EXPECT_EQ(StringConverter::parseVector2("4\n5"), Vector2(4, 5));
    EXPECT_EQ(StringConverter::parseVector2("4"), Vector2::ZERO);
    EXPECT_EQ(StringConverter::parseVector4("1 2 3 4"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(StringConverter::parseQuaternion("1 0 0 0"), Quaternion::IDENTITY);
    EXPECT_EQ(StringConverter::parseQuaternion("0.5 1 2 3"), Quaternion(0.5f, 1, 2, 3));
    EXPECT_EQ(StringConverter::parseQuaternion("1 2"), Quaternion::IDENTITY);
    EXPECT_EQ(StringConverter::parseColourValue("0.1 0.2 0.3"), ColourValue(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(StringConverter::parseColourValue("0.1 0.2 0.3 0.4"), ColourValue(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(StringConverter::parseColourValue("0.1 0.2"), ColourValue(0, 0, 0, 1));
    EXPECT_EQ(StringConverter::parseMatrix3("1 2 3 4 5 6 7 8 9"), Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(StringConverter::parseMatrix3("1 2 3"), Matrix3::IDENTITY);
    Matrix4 m = StringConverter::parseMatrix4("1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1");
    EXPECT_EQ(m.getTrans(), Vector3(5, 6, 7));
    EXPECT_EQ(StringConverter::parseMatrix4("1 2"), Matrix4::IDENTITY);
    EXPECT_EQ(StringConverter::parseStringVector("a b\tc"), (StringVector{"a", "b", "c"}));
    EXPECT_TRUE(StringConverter::parseStringVector("").empty());
}

TEST(StringConverterTest, TextRoundTrips)
{
    Vector3 v(1.5f, -2.25f, 1e-3f);
    EXPECT_EQ(StringConverter::parseVector3(StringConverter::toString(v)), v);
    ColourValue c(0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_EQ(StringConverter::parseColourValue(StringConverter::toString(c)), c);
    Quaternion q(0.5f, -0.5f, 0.5f, -0.5f);
    EXPECT_EQ(StringConverter::parseQuaternion(StringConverter::toString(q)), q);
}

} // namespace
