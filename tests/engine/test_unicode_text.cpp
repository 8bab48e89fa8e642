// SPDX-License-Identifier: MIT
/**
 * @file test_unicode_text.cpp
 * @brief The model's UTF-8 helpers on their own: decoding, encoding, counting, cutting, digits.
 *
 * Texts given as bytes are written with escapes, so ill-formed UTF-8 can be a row of its
 * own; code points are compared as upper-case hexadecimal lists ("61 20AC 1D7D1").
 */
#include "engine/unicode_text.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <string>

namespace unicode = engine::unicode;

namespace {

/// @brief The bytes of a table's text column, embedded NUL bytes included.
std::string bytes_of(const QByteArray& text) {
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

/// @brief Code points as upper-case hexadecimal numbers separated by spaces.
QString hex_list(std::u32string_view code_points) {
    QStringList parts;
    for (const char32_t c : code_points) {
        parts << QString::number(static_cast<uint>(c), 16).toUpper();
    }
    return parts.join(u' ');
}

/// @brief Code points written as upper-case hexadecimal numbers separated by spaces.
std::u32string from_hex_list(const QString& text) {
    std::u32string out;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        out.push_back(static_cast<char32_t>(part.toUInt(nullptr, 16)));
    }
    return out;
}

/// @brief Bytes as upper-case hexadecimal pairs separated by spaces.
QString hex_bytes(std::string_view bytes) {
    return QString::fromLatin1(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex(' ').toUpper());
}

/// @brief A row whose name is the text it reads.
void bytes_row(const char* name, const QByteArray& text, const char* expected) {
    QTest::newRow(name) << text << QString::fromUtf8(expected);
}

} // namespace

/**
 * @brief Tests of @ref engine::unicode, the only code that walks UTF-8 by hand.
 */
class TestUnicodeText : public QObject {
    Q_OBJECT

private slots:
    /// @brief Rows: UTF-8 bytes, and their code points, or "none" for ill-formed text.
    void decodeUtf8_data();
    /// @brief Well-formed UTF-8 decodes to its code points; anything ill-formed to nothing.
    void decodeUtf8();
    /// @brief Rows: code points, and the UTF-8 bytes that encode them.
    void encodeUtf8_data();
    /// @brief Each code point takes its one to four bytes, at every length's edges.
    void encodeUtf8();
    /// @brief Rows: UTF-8 bytes, and how many code points they hold.
    void codePointCount_data();
    /// @brief Code points are counted, not bytes; an ill-formed sequence counts as one.
    void codePointCount();
    /// @brief Rows: UTF-8 bytes, and what is left once the last code point is removed.
    void removeLastCodePoint_data();
    /// @brief The last code point goes whole, however many bytes it takes.
    void removeLastCodePoint();
    /// @brief Rows: UTF-8 bytes, and each code point with the number of its bytes.
    void splitCodePoints_data();
    /// @brief The text splits into its code points, whose bytes put together give it back.
    void splitCodePoints();
    /// @brief Rows: code points, and the same without white space at either end.
    void trim_data();
    /// @brief White space of every kind goes from both ends; inside and other characters stay.
    void trim();
    /// @brief Rows: a character, and its value as a decimal digit, or -1.
    void decimalDigitValue_data();
    /// @brief Decimal digits of any script have their value; other digit-like characters -1.
    void decimalDigitValue();
    /// @brief Rows: UTF-8 bytes, and whether they are decimal digits and nothing else.
    void isDecimalDigits_data();
    /// @brief Only a nonempty, well-formed run of decimal digits is decimal digits.
    void isDecimalDigits();
};

void TestUnicodeText::decodeUtf8_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");

    bytes_row("empty", QByteArray(), "");
    bytes_row("a", "a", "61");
    bytes_row("é", "\xC3\xA9", "E9");
    bytes_row("€", "\xE2\x82\xAC", "20AC");
    bytes_row("𝟑", "\xF0\x9D\x9F\x91", "1D7D1");
    bytes_row("a€𝟑", "a\xE2\x82\xAC\xF0\x9D\x9F\x91", "61 20AC 1D7D1");
    bytes_row("NUL", QByteArray("a\0b", 3), "61 0 62");
    bytes_row("U+10FFFF", "\xF4\x8F\xBF\xBF", "10FFFF");
    bytes_row("lone FF", "\xFF", "none");
    bytes_row("FF after a", "a\xFF", "none");
    bytes_row("lone continuation byte", "\x80", "none");
    bytes_row("truncated two bytes", "\xC3", "none");
    bytes_row("truncated four bytes", "\xF0\x9D\x9F", "none");
    bytes_row("overlong slash", "\xC0\xAF", "none");
    bytes_row("surrogate", "\xED\xA0\x80", "none");
    bytes_row("beyond U+10FFFF", "\xF4\x90\x80\x80", "none");
}

void TestUnicodeText::decodeUtf8() {
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);

    const auto decoded = unicode::decode_utf8(bytes_of(text));
    QCOMPARE(decoded ? hex_list(*decoded) : QStringLiteral("none"), expected);
}

void TestUnicodeText::encodeUtf8_data() {
    QTest::addColumn<QString>("code_points");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("U+0000") << QStringLiteral("0") << QStringLiteral("00");
    QTest::newRow("U+007F") << QStringLiteral("7F") << QStringLiteral("7F");
    QTest::newRow("U+0080") << QStringLiteral("80") << QStringLiteral("C2 80");
    QTest::newRow("U+07FF") << QStringLiteral("7FF") << QStringLiteral("DF BF");
    QTest::newRow("U+0800") << QStringLiteral("800") << QStringLiteral("E0 A0 80");
    QTest::newRow("U+FFFF") << QStringLiteral("FFFF") << QStringLiteral("EF BF BF");
    QTest::newRow("U+10000") << QStringLiteral("10000") << QStringLiteral("F0 90 80 80");
    QTest::newRow("U+10FFFF") << QStringLiteral("10FFFF") << QStringLiteral("F4 8F BF BF");
    QTest::newRow("a€𝟑") << QStringLiteral("61 20AC 1D7D1")
                         << QStringLiteral("61 E2 82 AC F0 9D 9F 91");
}

void TestUnicodeText::encodeUtf8() {
    QFETCH(QString, code_points);
    QFETCH(QString, bytes);

    const std::string encoded = unicode::encode_utf8(from_hex_list(code_points));
    QCOMPARE(hex_bytes(encoded), bytes);
    const auto decoded = unicode::decode_utf8(encoded);
    QVERIFY(decoded);
    QCOMPARE(hex_list(*decoded), code_points);
}

void TestUnicodeText::codePointCount_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("abc") << QByteArray("abc") << 3;
    QTest::newRow("١٢٣") << QByteArray("\xD9\xA1\xD9\xA2\xD9\xA3") << 3;
    QTest::newRow("a€𝟑") << QByteArray("a\xE2\x82\xAC\xF0\x9D\x9F\x91") << 3;
    QTest::newRow("𝟑𝟑") << QByteArray("\xF0\x9D\x9F\x91\xF0\x9D\x9F\x91") << 2;
    QTest::newRow("lone FF") << QByteArray("\xFF") << 1;
    QTest::newRow("FF between letters") << QByteArray("a\xFF\x62") << 3;
}

void TestUnicodeText::codePointCount() {
    QFETCH(QByteArray, text);
    QFETCH(int, count);

    QCOMPARE(unicode::code_point_count(bytes_of(text)), static_cast<std::size_t>(count));
}

void TestUnicodeText::removeLastCodePoint_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("left");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("a") << QByteArray("a") << QByteArray();
    QTest::newRow("ab") << QByteArray("ab") << QByteArray("a");
    QTest::newRow("12345") << QByteArray("12345") << QByteArray("1234");
    QTest::newRow("é") << QByteArray("\xC3\xA9") << QByteArray();
    QTest::newRow("a٣") << QByteArray("a\xD9\xA3") << QByteArray("a");
    QTest::newRow("a€") << QByteArray("a\xE2\x82\xAC") << QByteArray("a");
    QTest::newRow("€€") << QByteArray("\xE2\x82\xAC\xE2\x82\xAC") << QByteArray("\xE2\x82\xAC");
    QTest::newRow("𝟑") << QByteArray("\xF0\x9D\x9F\x91") << QByteArray();
    QTest::newRow("a𝟑") << QByteArray("a\xF0\x9D\x9F\x91") << QByteArray("a");
    QTest::newRow("abcd𝟑") << QByteArray("abcd\xF0\x9D\x9F\x91") << QByteArray("abcd");
    QTest::newRow("𝟑𝟑") << QByteArray("\xF0\x9D\x9F\x91\xF0\x9D\x9F\x91")
                        << QByteArray("\xF0\x9D\x9F\x91");
    QTest::newRow("𝟑a") << QByteArray("\xF0\x9D\x9F\x91\x61") << QByteArray("\xF0\x9D\x9F\x91");
    QTest::newRow("ab then FF") << QByteArray("ab\xFF") << QByteArray("ab");
}

void TestUnicodeText::removeLastCodePoint() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, left);

    std::string cut = bytes_of(text);
    unicode::remove_last_code_point(cut);
    QCOMPARE(hex_bytes(cut), hex_bytes(bytes_of(left)));
}

void TestUnicodeText::splitCodePoints_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // code point/byte count, for each one

    bytes_row("empty", QByteArray(), "");
    bytes_row("12", "12", "31/1 32/1");
    bytes_row("é", "\xC3\xA9", "E9/2");
    bytes_row("٣4", "\xD9\xA3\x34", "663/2 34/1");
    bytes_row("a€𝟑", "a\xE2\x82\xAC\xF0\x9D\x9F\x91", "61/1 20AC/3 1D7D1/4");
    bytes_row("𝟑𝟑", "\xF0\x9D\x9F\x91\xF0\x9D\x9F\x91", "1D7D1/4 1D7D1/4");
    bytes_row("FF between letters", "a\xFF\x62", "61/1 FFFD/1 62/1");
    bytes_row("NUL", QByteArray("a\0b", 3), "61/1 0/1 62/1");
}

void TestUnicodeText::splitCodePoints() {
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);

    const std::string utf8 = bytes_of(text);
    QStringList parts;
    std::string joined;
    for (const unicode::CodePoint& c : unicode::split_code_points(utf8)) {
        parts << QString::number(static_cast<uint>(c.value), 16).toUpper() + u'/' +
                     QString::number(c.bytes.size());
        // Every view lies inside the text, right after the one before.
        QCOMPARE(c.bytes.data(), utf8.data() + joined.size());
        joined += c.bytes;
    }
    QCOMPARE(parts.join(u' '), expected);
    QCOMPARE(hex_bytes(joined), hex_bytes(utf8));
}

void TestUnicodeText::trim_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("white space only") << QStringLiteral(" \t\n ") << QString();
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("spaces around") << QStringLiteral("  a  ") << QStringLiteral("a");
    QTest::newRow("inside stays") << QStringLiteral("\t\n a b \r") << QStringLiteral("a b");
    QTest::newRow("front only") << QStringLiteral(" a") << QStringLiteral("a");
    QTest::newRow("back only") << QStringLiteral("a ") << QStringLiteral("a");
    QTest::newRow("no-break and em space")
        << QStringLiteral("\u00A0a\u2003") << QStringLiteral("a");
    QTest::newRow("narrow no-break space") << QStringLiteral("\u202Fa") << QStringLiteral("a");
    QTest::newRow("ideographic space") << QStringLiteral("\u3000a\u3000") << QStringLiteral("a");
    QTest::newRow("next line") << QStringLiteral("\u0085a") << QStringLiteral("a");
    QTest::newRow("zero width space is no white space")
        << QStringLiteral("\u200Ba") << QStringLiteral("\u200Ba");
}

void TestUnicodeText::trim() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);

    const std::u32string code_points = text.toStdU32String();
    QCOMPARE(QString::fromStdU32String(std::u32string(unicode::trim(code_points))), trimmed);
}

void TestUnicodeText::decimalDigitValue_data() {
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("value");

    const auto row = [](const char* name, char32_t c, int value) {
        QTest::newRow(name) << static_cast<uint>(c) << value;
    };
    row("0", U'0', 0);
    row("9", U'9', 9);
    row("Arabic-Indic ٠", U'\u0660', 0);
    row("Arabic-Indic ٣", U'\u0663', 3);
    row("Devanagari ४", U'\u096A', 4);
    row("NKo ߀", U'\u07C0', 0);
    row("fullwidth １", U'\uFF11', 1);
    row("mathematical bold 𝟓", U'\U0001D7D3', 5);
    row("superscript ²", U'\u00B2', -1);
    row("subscript ₃", U'\u2083', -1);
    row("circled ①", U'\u2460', -1);
    row("fraction ½", U'\u00BD', -1);
    row("Roman numeral Ⅻ", U'\u216B', -1);
    row("ideographic zero 〇", U'\u3007', -1);
    row("Arabic decimal separator ٫", U'\u066B', -1);
    row("a", U'a', -1);
    row("space", U' ', -1);
    row("point", U'.', -1);
}

void TestUnicodeText::decimalDigitValue() {
    QFETCH(uint, character);
    QFETCH(int, value);

    QCOMPARE(unicode::decimal_digit_value(static_cast<char32_t>(character)), value);
}

void TestUnicodeText::isDecimalDigits_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("digits");

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << true;
    QTest::newRow("123") << QByteArray("123") << true;
    QTest::newRow("١٢٣") << QByteArray("\xD9\xA1\xD9\xA2\xD9\xA3") << true;
    QTest::newRow("𝟓𝟓") << QByteArray("\xF0\x9D\x9F\x93\xF0\x9D\x9F\x93") << true;
    QTest::newRow("1a") << QByteArray("1a") << false;
    QTest::newRow("a1") << QByteArray("a1") << false;
    QTest::newRow("1²") << QByteArray("1\xC2\xB2") << false;
    QTest::newRow("²") << QByteArray("\xC2\xB2") << false;
    QTest::newRow(" 1") << QByteArray(" 1") << false;
    QTest::newRow("1 ") << QByteArray("1 ") << false;
    QTest::newRow("1 then FF") << QByteArray("1\xFF") << false;
}

void TestUnicodeText::isDecimalDigits() {
    QFETCH(QByteArray, text);
    QFETCH(bool, digits);

    QCOMPARE(unicode::is_decimal_digits(bytes_of(text)), digits);
}

QTEST_APPLESS_MAIN(TestUnicodeText)
#include "test_unicode_text.moc"
