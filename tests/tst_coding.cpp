#include "data/Coding.h"
#include "data/Windows1252.h"
#include "testsupport/CodeTexts.h"

#include <QSet>
#include <QTest>

using namespace fux;
using fux::test::allByteCodes;
using fux::test::textOfUnits;

namespace {

QString allCodesText()
{
    return fromWindows1252(allByteCodes());
}

} // namespace

class CodingTest final : public QObject
{
    Q_OBJECT

private slots:
    void windows1252Codes_data();
    void windows1252Codes();
    void windows1252RoundTripsEveryCode();
    void windows1252MissingCharacters_data();
    void windows1252MissingCharacters();

    void scrambleKnownAnswers_data();
    void scrambleKnownAnswers();
    void scrambleUnmappableCharacters_data();
    void scrambleUnmappableCharacters();
    void scrambleLongText_data();
    void scrambleLongText();
    void scrambleMatchesTheByteForm_data();
    void scrambleMatchesTheByteForm();
    void scrambleEqualCharactersDiffer();
    void scrambleIsSelfInverse_data();
    void scrambleIsSelfInverse();
    void xorBytesKnownAnswers_data();
    void xorBytesKnownAnswers();

    void flipKnownAnswers_data();
    void flipKnownAnswers();
    void flipIsSelfInverse();
    void flipBytes();
};

void CodingTest::windows1252Codes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ascii A") << 0x41 << 0x41;
    QTest::newRow("NUL") << 0x00 << 0x00;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined 129") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("undefined 141") << 0x8D << 0x8D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 143") << 0x8F << 0x8F;
    QTest::newRow("undefined 144") << 0x90 << 0x90;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 157") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("paragraph") << 0xA7 << 0xA7;
    QTest::newRow("u umlaut") << 0xFC << 0xFC;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void CodingTest::windows1252Codes()
{
    // One code converts to its character and that character back to the code.
    QFETCH(int, code);
    QFETCH(int, unicode);
    const QByteArray bytes(1, char(code));
    const QString text = fromWindows1252(bytes);
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text.at(0).unicode()), unicode);
    QCOMPARE(toWindows1252(text), bytes);
}

void CodingTest::windows1252RoundTripsEveryCode()
{
    // All 256 codes pass through the conversion and come back unchanged.
    const QByteArray bytes = allByteCodes();
    const QString text = fromWindows1252(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toWindows1252(text), bytes);
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
}

void CodingTest::windows1252MissingCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("l stroke") << QStringLiteral("\u0142") << QByteArray("?");
    QTest::newRow("C1 control without code") << QStringLiteral("\u0080") << QByteArray("?");
    QTest::newRow("cyrillic in word") << QStringLiteral("a\u0416b") << QByteArray("a?b");
    QTest::newRow("character beyond 16 bits") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << textOfUnits({u'a', 0xD800}) << QByteArray("a?");
    QTest::newRow("umlauts kept") << QStringLiteral("M\u00FCnchen \u00C4\u00D6\u00DC\u00DF") << QByteArray("M\xFCnchen \xC4\xD6\xDC\xDF");
}

void CodingTest::windows1252MissingCharacters()
{
    // A character the code page lacks becomes one question mark.
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
}

void CodingTest::scrambleKnownAnswers_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("empty") << QString() << QString();
    // 0x41 ^ 0 ^ ~'5' (0xCA) = 0x8B
    QTest::newRow("A") << QStringLiteral("A") << QStringLiteral("\u2039");
    // second byte 0x42 ^ 1 ^ ~'1' (0xCE) = 0x8D, an undefined code
    QTest::newRow("AB") << QStringLiteral("AB") << textOfUnits({0x2039, 0x008D});
    // 0x46^0xCA=0x8C, 0x55^1^0xCE=0x9A, 0x58^2^~'3'(0xCC)=0x96
    QTest::newRow("FUX") << QStringLiteral("FUX") << QStringLiteral("\u0152\u0161\u2013");
    // 0xCA ^ 0 ^ 0xCA = 0: the scrambled text holds NUL
    QTest::newRow("gives NUL") << QStringLiteral("\u00CA") << textOfUnits({0x0000});
    QTest::newRow("NUL in middle") << QStringLiteral("\u00CA\u00CA") << textOfUnits({0x0000, 0x0005});
    // seven "0": the last meets the key's paragraph sign, 0x30^6^~0xA7=0x6E
    QTest::newRow("seven zeros") << QStringLiteral("0000000")
                                 << QStringLiteral("\u00FA\u00FF\u00FE\u00A7\u00AF\u00EEn");
}

void CodingTest::scrambleKnownAnswers()
{
    // Short texts scramble to the codes worked out from the rule, and back.
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    QCOMPARE(ScrambleText(plain), scrambled);
    QCOMPARE(ScrambleText(scrambled), plain);
}

void CodingTest::scrambleUnmappableCharacters_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    // "?" (0x3F) ^ 0 ^ 0xCA = 0xF5; then 0x41 ^ 1 ^ 0xCE = 0x8E
    QTest::newRow("outside the code page") << QStringLiteral("\u4E2DA") << QStringLiteral("\u00F5\u017D");
    QTest::newRow("beyond 16 bits, one position") << QStringLiteral("\U0001F600A") << QStringLiteral("\u00F5\u017D");
    QTest::newRow("lone surrogate") << textOfUnits({0xD83D, 0x41}) << QStringLiteral("\u00F5\u017D");
    // the euro sign is code 0x80: 0x80 ^ 0 ^ 0xCA = 0x4A
    QTest::newRow("euro sign") << QStringLiteral("\u20AC") << QStringLiteral("J");
}

void CodingTest::scrambleUnmappableCharacters()
{
    // A character the code page lacks scrambles as "?", taking one position.
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    QCOMPARE(ScrambleText(plain), scrambled);
}

void CodingTest::scrambleMatchesTheByteForm_data()
{
    // Texts longer than the period of key and position (21 x 256 = 5376
    // characters), of all kinds of characters.
    QTest::addColumn<QString>("plain");
    const QString kinds = QStringLiteral("aZ09;|\u00E4\u00DF\u20AC\u0160\u4E2D\u0081 ");
    QString mixed;
    for (int i = 0; i < 12000; ++i)
        mixed += kinds.at((i * 7 + i / 13) % kinds.size());
    QTest::newRow("mixed, past two periods") << mixed;
    QString pairAtTheWrap = mixed;
    pairAtTheWrap.replace(5375, 1, QStringLiteral("\U0001F600"));
    QTest::newRow("character beyond 16 bits across the end of a period") << pairAtTheWrap;
    QString loneAtTheWrap = mixed;
    loneAtTheWrap[5376] = QChar(0xDC00);
    QTest::newRow("lone surrogate at the start of a period") << loneAtTheWrap;
}

void CodingTest::scrambleMatchesTheByteForm()
{
    // ScrambleText is toWindows1252, XorBytes with the key and fromWindows1252, at any length.
    QFETCH(QString, plain);
    QByteArray bytes = toWindows1252(plain);
    XorBytes(bytes, ScrambleKey);
    QCOMPARE(ScrambleText(plain), fromWindows1252(bytes));
}

void CodingTest::scrambleLongText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("unicode");
    QTest::newRow("first") << 0 << 0xAB;        // 0x61 ^ 0 ^ 0xCA
    QTest::newRow("key repeats") << 21 << 0xBE; // 0x61 ^ 21 ^ 0xCA
    QTest::newRow("position wraps") << 256 << 0xFA; // 0x61 ^ 0 ^ ~'d'
    QTest::newRow("last") << 299 << 0x2018;     // 0x61 ^ 43 ^ ~'$' = 0x91
}

void CodingTest::scrambleLongText()
{
    // In a text of 300 "a" the position term wraps at 256 while the key repeats every 21.
    QFETCH(int, position);
    QFETCH(int, unicode);
    const QString plain(300, QLatin1Char('a'));
    const QString scrambled = ScrambleText(plain);
    QCOMPARE(scrambled.size(), plain.size());
    QCOMPARE(int(scrambled.at(position).unicode()), unicode);
    QCOMPARE(ScrambleText(scrambled), plain);
}

void CodingTest::scrambleEqualCharactersDiffer()
{
    // Twenty-one equal characters scramble to mostly different codes.
    const QString scrambled = ScrambleText(QString(21, QLatin1Char('x')));
    // j ^ k(j) repeats three times within the key's first round (positions 0/7, 9/20, 14/18).
    QCOMPARE(QSet<QChar>(scrambled.begin(), scrambled.end()).size(), 18);
    QVERIFY(scrambled.at(0) != scrambled.at(1));
    QCOMPARE(scrambled.at(0), scrambled.at(7));
}

void CodingTest::scrambleIsSelfInverse_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("all 256 codes") << allCodesText();
    QTest::newRow("all codes reversed") << [] {
        QString text = allCodesText();
        std::reverse(text.begin(), text.end());
        return text;
    }();
    QTest::newRow("every code at every position") << allCodesText().repeated(21);
    QTest::newRow("season words") << QStringLiteral("Bayern M\u00FCnchen;1899 Hoffenheim;Wahr;Falsch\r\n\u20AC");
}

void CodingTest::scrambleIsSelfInverse()
{
    // Scrambling twice gives the Windows-1252 text back unchanged.
    QFETCH(QString, text);
    const QString once = ScrambleText(text);
    QCOMPARE(once.size(), text.size());
    QVERIFY(once != text);
    QCOMPARE(ScrambleText(once), text);
}

void CodingTest::xorBytesKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty key") << QByteArray("\x00\x01\xFF", 3) << QString() << QByteArray("\xFF\xFF\x02", 3);
    QTest::newRow("one-character key") << QByteArray(2, '\0') << QStringLiteral("A") << QByteArray("\xBE\xBF");
    QTest::newRow("program key") << QByteArray("AB") << ScrambleKey << QByteArray("\x8B\x8D");
    QTest::newRow("no bytes") << QByteArray() << ScrambleKey << QByteArray();
}

void CodingTest::xorBytesKnownAnswers()
{
    // The byte step mixes key and position; an empty key inverts instead.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);
    const QByteArray original = bytes;
    XorBytes(bytes, key);
    QCOMPARE(bytes, expected);
    XorBytes(bytes, key);
    QCOMPARE(bytes, original);
}

void CodingTest::flipKnownAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("flipped");
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("\u00E1");
    QTest::newRow("degree") << QStringLiteral("\u00B0") << QStringLiteral("0");
    QTest::newRow("digits") << QStringLiteral("0123456789")
                            << QStringLiteral("\u00B0\u00B1\u00B2\u00B3\u00B4\u00B5\u00B6\u00B7\u00B8\u00B9");
    QTest::newRow("euro to NUL") << QStringLiteral("\u20AC") << textOfUnits({0x0000});
    QTest::newRow("undefined 157 to GS") << QStringLiteral("\u009D") << textOfUnits({0x001D});
    QTest::newRow("missing character") << QStringLiteral("\u0142") << QStringLiteral("\u00BF");
    QTest::newRow("empty") << QString() << QString();
}

void CodingTest::flipKnownAnswers()
{
    // Each character's code gains or loses 128.
    QFETCH(QString, text);
    QFETCH(QString, flipped);
    QCOMPARE(FlipHighBits(text), flipped);
}

void CodingTest::flipIsSelfInverse()
{
    // Flipping the text of all 256 codes twice gives it back; the flip moves every code by 128.
    const QString text = allCodesText();
    const QString once = FlipHighBits(text);
    QCOMPARE(once.size(), 256);
    const QByteArray onceBytes = toWindows1252(once);
    for (int code = 0; code < 256; ++code)
        QCOMPARE(static_cast<unsigned char>(onceBytes.at(code)), static_cast<unsigned char>(code ^ 0x80));
    QCOMPARE(FlipHighBits(once), text);
}

void CodingTest::flipBytes()
{
    // The byte form toggles the top bit of every byte and leaves the length alone.
    const QByteArray bytes("\x00\x7F\x80\xFF" "A", 5);
    const QByteArray flipped = FlipHighBits(bytes);
    QCOMPARE(flipped, QByteArray("\x80\xFF\x00\x7F\xC1", 5));
    QCOMPARE(FlipHighBits(flipped), bytes);
}

QTEST_APPLESS_MAIN(CodingTest)
#include "tst_coding.moc"
