/*
 * Checks FigureText against Qt's own text layout. For short runs of figures and signs, in the
 * window font both regular and bold, its width and height must equal QFontMetricsF's, and its
 * drawing must match drawText pixel for pixel. A second table checks which strings isFigures
 * accepts.
 */
#include "ui/components/WidgetFont.h"
#include "ui/main/FigureText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace fux::ui;

namespace {

// Returns the window font with the requested boldness, so each row runs in both weights.
QFont faceOf(bool bold)
{
    QFont face = windowFont();
    face.setBold(bold);
    return face;
}

// Returns a white 80×24 canvas; both drawings start from identical images, so any differing pixel
// fails the comparison.
QImage blank()
{
    QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

class FigureTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void setsFiguresAsTheFullLayoutDoes_data();
    void setsFiguresAsTheFullLayoutDoes();
    void takesOnlyFiguresAndSigns_data();
    void takesOnlyFiguresAndSigns();
};

void FigureTextTest::setsFiguresAsTheFullLayoutDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    // Left edges include half-pixel positions such as 2.5 and 0.5, where a different subpixel
    // placement would show.
    QTest::addColumn<qreal>("left");
    for (const bool bold : {false, true}) {
        const char *face = bold ? "bold" : "regular";
        QTest::addRow("rank, %s", face) << QStringLiteral("17.") << bold << 3.0;
        QTest::addRow("goals, %s", face) << QStringLiteral("34:21") << bold << 3.0;
        QTest::addRow("negative difference, %s", face) << QStringLiteral("-13") << bold << 2.5;
        QTest::addRow("positive difference, %s", face) << QStringLiteral("+7") << bold << 4.0;
        QTest::addRow("ones, %s", face) << QStringLiteral("111") << bold << 0.5;
        QTest::addRow("spaced, %s", face) << QStringLiteral("3 - 0") << bold << 1.0;
    }
}

void FigureTextTest::setsFiguresAsTheFullLayoutDoes()
{
    // Width and pixels are those of the text laid out by Qt, at whole and half pixel positions.
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(qreal, left);
    const QFont face = faceOf(bold);
    FigureText figures(face);
    QCOMPARE(figures.width(text), QFontMetricsF(face).horizontalAdvance(text));
    QCOMPARE(figures.height(), QFontMetricsF(face).height());

    QImage set = blank();
    {
        QPainter painter(&set);
        painter.setPen(Qt::black);
        // FigureText is given the top of the text box, while drawText below takes the baseline:
        // with top 4 the baseline lies at 4 plus the ascent.
        figures.draw(painter, QPointF(left, 4), text);
    }
    QImage laidOut = blank();
    {
        QPainter painter(&laidOut);
        painter.setPen(Qt::black);
        painter.setFont(face);
        painter.drawText(QPointF(left, 4 + QFontMetricsF(face).ascent()), text);
    }
    // A drawing that painted nothing would trivially equal the blank reference, so the image must
    // differ from blank first.
    QVERIFY(set != blank());
    QCOMPARE(set, laidOut);
}

void FigureTextTest::takesOnlyFiguresAndSigns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("figures");
    QTest::newRow("number") << QStringLiteral("2008") << true;
    QTest::newRow("result") << QStringLiteral("2:1") << true;
    QTest::newRow("signs") << QStringLiteral("+-.,/") << true;
    // Empty text does not count as figures, and neither do letters, quotes, an ampersand or the
    // minus sign U+2212.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("club") << QStringLiteral("1. FC Köln") << false;
    QTest::newRow("quote") << QStringLiteral("\"1\"") << false;
    QTest::newRow("ampersand") << QStringLiteral("1&2") << false;
    QTest::newRow("letter after figures") << QStringLiteral("12a") << false;
    QTest::newRow("minus sign") << QStringLiteral("\u22123") << false;
}

void FigureTextTest::takesOnlyFiguresAndSigns()
{
    QFETCH(QString, text);
    QFETCH(bool, figures);
    QCOMPARE(FigureText::isFigures(text), figures);
}

QTEST_MAIN(FigureTextTest)
#include "tst_figuretext.moc"
