/*
 * Checks GlyphText against Qt's own text layout and its rule for which text it accepts. For short
 * table strings and every named club of the league catalogue, in the regular and the bold window
 * font, GlyphText must report the same width and height as QFontMetricsF. It must also paint
 * exactly the pixels that QPainter::drawText paints at the same spot. A second test checks which
 * strings canSet accepts and refuses. Each _data slot fills a table of rows, and its matching slot
 * runs once per row.
 */
#include "core/League.h"
#include "ui/components/WidgetFont.h"
#include "ui/main/GlyphText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace fux;
using namespace fux::ui;

namespace {

// The window font with only its weight changed, so GlyphText and the reference layout use the same
// face.
QFont faceOf(bool bold)
{
    QFont face = windowFont();
    face.setBold(bold);
    return face;
}

QImage blank()
{
    // Both images start from this canvas, so any difference in the pixel comparison comes from the
    // drawn text alone.
    QImage image(220, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

class GlyphTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void setsTextAsTheFullLayoutDoes_data();
    void setsTextAsTheFullLayoutDoes();
    void takesOnlyPlainLatinText_data();
    void takesOnlyPlainLatinText();
};

void GlyphTextTest::setsTextAsTheFullLayoutDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("left");
    for (const bool bold : {false, true}) {
        const char *face = bold ? "bold" : "regular";
        // The left offsets include half pixels, such as 2.5 and 0.5, so placement between pixels
        // is compared as well.
        QTest::addRow("rank, %s", face) << QStringLiteral("17.") << bold << 3.0;
        QTest::addRow("goals, %s", face) << QStringLiteral("34:21") << bold << 3.0;
        QTest::addRow("negative difference, %s", face) << QStringLiteral("-13") << bold << 2.5;
        QTest::addRow("positive difference, %s", face) << QStringLiteral("+7") << bold << 4.0;
        QTest::addRow("ones, %s", face) << QStringLiteral("111") << bold << 0.5;
        QTest::addRow("kerned pairs, %s", face) << QStringLiteral("AVATAR Tennis Wolfsburg") << bold << 1.0;
    }
    // Every club of the catalogue, as the table shows it.
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        for (int club = 0; club < ClubSlots; ++club) {
            const QString name = ClubName(league, club);
            // Club slots without a name are skipped, because canSet refuses empty text, as the
            // empty row of takesOnlyPlainLatinText expects.
            if (!name.isEmpty())
                QTest::addRow("%s", qPrintable(name)) << name << false << 1.5;
        }
    }
}

void GlyphTextTest::setsTextAsTheFullLayoutDoes()
{
    // Width and pixels are those of the text laid out by Qt, at whole and half pixel positions.
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(qreal, left);
    const QFont face = faceOf(bold);
    QVERIFY(GlyphText::canSet(text));
    GlyphText glyphs(face);
    QCOMPARE(glyphs.width(text), QFontMetricsF(face).horizontalAdvance(text));
    QCOMPARE(glyphs.height(), QFontMetricsF(face).height());

    QImage set = blank();
    {
        QPainter painter(&set);
        painter.setPen(Qt::black);
        glyphs.draw(painter, QPointF(left, 4), text);
    }
    QImage laidOut = blank();
    {
        QPainter painter(&laidOut);
        painter.setPen(Qt::black);
        painter.setFont(face);
        // drawText takes the baseline, so the ascent is added to reach the same top edge that
        // GlyphText::draw receives as its point.
        painter.drawText(QPointF(left, 4 + QFontMetricsF(face).ascent()), text);
    }
    // This rules out both sides drawing nothing, which would make the next comparison pass
    // trivially.
    QVERIFY(set != blank());
    QCOMPARE(set, laidOut);
}

void GlyphTextTest::takesOnlyPlainLatinText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("canSet");
    QTest::newRow("number") << QStringLiteral("2008") << true;
    QTest::newRow("result") << QStringLiteral("2:1") << true;
    // Precomposed ö and ß are accepted, so acceptance goes beyond ASCII. The same umlaut written
    // with a combining mark is refused further down.
    QTest::newRow("club with umlaut") << QStringLiteral("1. FC Köln") << true;
    QTest::newRow("sharp s") << QStringLiteral("Eintracht Braunschweig Straße") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("tab") << QStringLiteral("1\t2") << false;
    QTest::newRow("line break") << QStringLiteral("1\n2") << false;
    QTest::newRow("soft hyphen") << QStringLiteral("Mön\u00ADchen") << false;
    QTest::newRow("minus sign") << QStringLiteral("\u22123") << false;
    QTest::newRow("combining diaeresis") << QStringLiteral("Ko\u0308ln") << false;
    QTest::newRow("Hebrew") << QStringLiteral("\u05D0\u05D1") << false;
}

void GlyphTextTest::takesOnlyPlainLatinText()
{
    QFETCH(QString, text);
    QFETCH(bool, canSet);
    QCOMPARE(GlyphText::canSet(text), canSet);
}

QTEST_MAIN(GlyphTextTest)
#include "tst_glyphtext.moc"
