// SPDX-License-Identifier: MIT
/**
 * @file
 * @brief Checks the two asset files as Qt sees them: the font registers as
 *        "Inter" and has every glyph the window can show, the icon is a
 *        64 x 64 image with transparent corners.
 */

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QTest>

namespace {

/** @brief Absolute path of one file in the source tree's assets directory. */
QString asset(const char* name) {
    return QString::fromUtf8(CALCULATOR_ASSET_DIR) + u'/' + QString::fromUtf8(name);
}

} // namespace

/** @brief Loads assets/inter-font.ttf and assets/default-ico.png through Qt. */
class TestAssets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /** @brief The font file is TrueType (glyf outlines), not OpenType/CFF. */
    void font_is_truetype() {
        QFile file(asset("inter-font.ttf"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.read(4), QByteArray("\x00\x01\x00\x00", 4));
    }

    /** @brief Registering the font gives "Inter" as its first family. */
    void font_registers_as_inter() {
        const int id = QFontDatabase::addApplicationFont(asset("inter-font.ttf"));
        QVERIFY(id != -1);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        QVERIFY(!families.isEmpty());
        QCOMPARE(families.first(), QStringLiteral("Inter"));
    }

    /** @brief Rows: the character groups, and each symbol on its own. */
    void font_covers_data() {
        QTest::addColumn<QString>("chars");
        QTest::newRow("0123456789") << QStringLiteral("0123456789");
        QTest::newRow("A-Z") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("a-z") << QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        QTest::newRow(".-e^!?&:(),=+*/") << QStringLiteral(".-e^!?&:(),=+*/");
        QTest::newRow("space") << QStringLiteral(" ");
        QTest::newRow("×") << QStringLiteral("\u00d7");
        QTest::newRow("÷") << QStringLiteral("\u00f7");
        QTest::newRow("√") << QStringLiteral("\u221a");
        QTest::newRow("⌫") << QStringLiteral("\u232b");
        QTest::newRow("∞") << QStringLiteral("\u221e");
        QTest::newRow("→") << QStringLiteral("\u2192");
        QTest::newRow("⁰¹²³⁴⁵⁶⁷⁸⁹")
            << QStringLiteral("\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079");
    }

    /** @brief Every character the window, its results and its help text use has a glyph. */
    void font_covers() {
        QFETCH(QString, chars);
        const QRawFont font(asset("inter-font.ttf"), 12);
        QVERIFY(font.isValid());
        for (const char32_t code_point : chars.toUcs4()) {
            QVERIFY2(font.supportsCharacter(code_point),
                     qPrintable(QStringLiteral("U+%1").arg(code_point, 4, 16, QLatin1Char('0'))));
        }
    }

    /** @brief The icon is 64 x 64 with an alpha channel and rounded, transparent corners. */
    void icon_loads() {
        const QImage icon(asset("default-ico.png"));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(64, 64));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(32, 32)), 255);
    }
};

QTEST_MAIN(TestAssets)

#include "test_assets.moc"
