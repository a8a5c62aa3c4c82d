/*
 * Tests the painted club pictures: badges by league and slot or by name, the initials on them,
 * rank-change arrows, the program logo and the prebuilt badge sheets. Pictures are checked by
 * size, pixel format and sampled pixel colours, and by comparing whole QImages, which also shows
 * that painting the same input twice gives identical images. The sheet tests load sheets at the
 * logo height MainTableView uses, at single and double density, and require every badge in them to
 * equal what ClubBadge paints now. Sizes of zero or less, indices outside the catalogue and sheet
 * sizes that were not built must give null images.
 */
#include "paint/ClubBadge.h"
#include "paint/ClubBadgeSheet.h"
#include "ui/main/MainTableView.h"

#include <QTest>

using namespace fux;

namespace {

// True if any pixel is fully opaque; used as proof that something was painted.
bool hasOpaquePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

} // namespace

class ClubBadgeTest final : public QObject
{
    Q_OBJECT

private slots:
    void badgeHasRequestedSizeAndIsStable_data();
    void badgeHasRequestedSizeAndIsStable();
    void nonPositiveSizeGivesNullImage_data();
    void nonPositiveSizeGivesNullImage();
    void emptySlotGivesGreyShield_data();
    void emptySlotGivesGreyShield();
    void clubsOfOneLeagueLookDifferent_data();
    void clubsOfOneLeagueLookDifferent();
    void reserveTeamWearsFirstTeamColoursWithBand();
    void initials_data();
    void initials();
    void rankChangeArrows_data();
    void rankChangeArrows();
    void logoIsAGreenPitchWithLettering();
    void builtSheetsHoldThePaintedBadges_data();
    void builtSheetsHoldThePaintedBadges();
    void sheetOfAnUnbuiltSizeIsNull_data();
    void sheetOfAnUnbuiltSizeIsNull();
};

void ClubBadgeTest::badgeHasRequestedSizeAndIsStable_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expectedSize");
    QTest::newRow("table logo") << 0 << 0 << 20 << 20;
    QTest::newRow("large, last slot of the 3. Bundesliga") << 2 << 19 << 64 << 64;
    QTest::newRow("one pixel") << 5 << 17 << 1 << 1;
    // A request above MaxPictureSize is clamped to it.
    QTest::newRow("huge is clamped") << 3 << 4 << 100000 << MaxPictureSize;
}

void ClubBadgeTest::badgeHasRequestedSizeAndIsStable()
{
    // A badge has the asked size, is drawn, and is the same picture every time.
    QFETCH(int, league);
    QFETCH(int, club);
    QFETCH(int, size);
    QFETCH(int, expectedSize);
    const QImage badge = ClubBadge(league, club, size);
    QCOMPARE(badge.size(), QSize(expectedSize, expectedSize));
    QCOMPARE(badge.format(), QImage::Format_ARGB32_Premultiplied);
    // Only badges larger than one pixel must have an opaque pixel.
    if (expectedSize > 1)
        QVERIFY(hasOpaquePixel(badge));
    // Painting the same badge again must give an identical image.
    QCOMPARE(ClubBadge(league, club, size), badge);
    // Painting by name gives the same image as painting by slot.
    QCOMPARE(ClubBadgeForName(ClubName(league, club), size), badge);
}

void ClubBadgeTest::nonPositiveSizeGivesNullImage_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -7;
}

void ClubBadgeTest::nonPositiveSizeGivesNullImage()
{
    // Sizes below one pixel give no picture instead of failing.
    QFETCH(int, size);
    // Every painting entry point is given the non-positive size; FuxLogo gets it once as width and
    // once as height.
    QVERIFY(ClubBadge(0, 0, size).isNull());
    QVERIFY(ClubBadgeForName(QString(), size).isNull());
    QVERIFY(RankChangeArrow(1, size).isNull());
    QVERIFY(FuxLogo(size, 31).isNull());
    QVERIFY(FuxLogo(88, size).isNull());
}

void ClubBadgeTest::emptySlotGivesGreyShield_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("club");
    QTest::newRow("slot 18 of an 18-club league") << 0 << 18;
    QTest::newRow("slot 19 of the Regionalliga Süd") << 5 << 19;
    QTest::newRow("club index outside the list") << 2 << 20;
    QTest::newRow("negative club index") << 1 << -1;
    QTest::newRow("league outside the catalogue") << 6 << 0;
}

void ClubBadgeTest::emptySlotGivesGreyShield()
{
    // Slots without a club, and values outside the catalogue, get the plain grey shield.
    QFETCH(int, league);
    QFETCH(int, club);
    const QImage badge = ClubBadge(league, club, 32);
    // Every empty or invalid slot paints the same image as an empty name.
    QCOMPARE(badge, ClubBadgeForName(QString(), 32));
    // Pixel (16, 12) of a 32-pixel badge is sampled; equal red, green and blue with full alpha
    // means opaque grey.
    const QColor centre = badge.pixelColor(16, 12);
    QCOMPARE(centre.red(), centre.green());
    QCOMPARE(centre.green(), centre.blue());
    QCOMPARE(centre.alpha(), 255);
}

void ClubBadgeTest::clubsOfOneLeagueLookDifferent_data()
{
    QTest::addColumn<int>("league");
    for (int league = 0; league < LeagueCount; ++league)
        QTest::newRow(qPrintable(LeagueName(league, false))) << league;
}

void ClubBadgeTest::clubsOfOneLeagueLookDifferent()
{
    // No two clubs of a league share a badge, also at the size of the table's logos.
    QFETCH(int, league);
    // 20 is a small size; the badges must still differ there, not only at 64.
    for (const int size : {20, 64}) {
        QList<QImage> badges;
        for (int club = 0; club < TeamCount(league); ++club)
            badges.append(ClubBadge(league, club, size));
        // Compares every pair of team slots, e.g. 153 pairs for 18 clubs.
        for (int a = 0; a < badges.size(); ++a)
            for (int b = a + 1; b < badges.size(); ++b)
                QVERIFY2(badges.at(a) != badges.at(b),
                         qPrintable(ClubName(league, a) + QStringLiteral(" / ") + ClubName(league, b)));
    }
}

void ClubBadgeTest::reserveTeamWearsFirstTeamColoursWithBand()
{
    // "Werder Bremen II" shows the colours of "Werder Bremen" and a white band at its foot.
    const QImage first = ClubBadgeForName(QStringLiteral("Werder Bremen"), 64);
    const QImage reserve = ClubBadgeForName(QStringLiteral("Werder Bremen II"), 64);
    QVERIFY(first != reserve);
    // Pixel (14, 8), near the top of the 64-pixel badge, matches the first team, while (32, 52),
    // near the foot, is pure white.
    QCOMPARE(reserve.pixelColor(14, 8), first.pixelColor(14, 8));
    QCOMPARE(reserve.pixelColor(32, 52), QColor(255, 255, 255));
    // The "II" suffix adds no letter to the initials.
    QCOMPARE(ClubInitials(QStringLiteral("Werder Bremen II")), QStringLiteral("WB"));
}

void ClubBadgeTest::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << QStringLiteral("Bayern München") << QStringLiteral("BM");
    // A leading number such as "1." adds no letter, while an all-capital word such as "FC" adds
    // all its letters.
    QTest::newRow("number and abbreviation") << QStringLiteral("1. FC Köln") << QStringLiteral("FCK");
    // An all-capital word adds only its first letter when all its letters would exceed three:
    // "Hertha BSC" gives HB, and "1. FC Union Berlin" gives FUB.
    QTest::newRow("abbreviation would make four") << QStringLiteral("Hertha BSC") << QStringLiteral("HB");
    QTest::newRow("abbreviation at the end") << QStringLiteral("Hamburger SV") << QStringLiteral("HSV");
    QTest::newRow("year only beside the name") << QStringLiteral("1899 Hoffenheim") << QStringLiteral("H");
    // A hyphen splits words, so Rot-Weiß Oberhausen gives three letters.
    QTest::newRow("hyphenated") << QStringLiteral("Rot-Weiß Oberhausen") << QStringLiteral("RWO");
    QTest::newRow("four words") << QStringLiteral("1. FC Union Berlin") << QStringLiteral("FUB");
    QTest::newRow("umlaut first") << QStringLiteral("Türkiyemspor Berlin") << QStringLiteral("TB");
    QTest::newRow("reserve suffix") << QStringLiteral("Borussia Dortmund II") << QStringLiteral("BD");
    QTest::newRow("empty") << QString() << QString();
}

void ClubBadgeTest::initials()
{
    // The letters on a badge: up to three, from the words of the name.
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(ClubInitials(name), initials);
}

void ClubBadgeTest::rankChangeArrows_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("tipAtTop");
    QTest::newRow("up, table size") << 1 << 10 << QColor(0, 160, 0) << true;
    QTest::newRow("up, any positive") << 5 << 32 << QColor(0, 160, 0) << true;
    QTest::newRow("down") << -1 << 10 << QColor(220, 0, 0) << false;
    QTest::newRow("down, large") << -3 << 32 << QColor(220, 0, 0) << false;
    QTest::newRow("same rank") << 0 << 10 << QColor(0, 0, 0) << false;
}

void ClubBadgeTest::rankChangeArrows()
{
    // Green arrow up, red arrow down, black dot for an unchanged rank.
    QFETCH(int, direction);
    QFETCH(int, size);
    QFETCH(QColor, colour);
    QFETCH(bool, tipAtTop);
    const QImage arrow = RankChangeArrow(direction, size);
    QCOMPARE(arrow.size(), QSize(size, size));
    // The centre pixel has the full colour: green, red, or black for an unchanged rank.
    QCOMPARE(arrow.pixelColor(size / 2, size / 2), colour);
    // nearTop is 15 percent down: size 10 gives 1 and size 32 gives 4, so nearBottom is 8 and 27.
    const int nearTop = size * 15 / 100;
    const int nearBottom = size - 1 - nearTop;
    if (direction == 0) {
        // Both ends are transparent for the dot, so it stays in the middle.
        QCOMPARE(arrow.pixelColor(size / 2, nearTop).alpha(), 0);
        QCOMPARE(arrow.pixelColor(size / 2, nearBottom).alpha(), 0);
    } else {
        // For an arrow, the tip is at the top when rising and at the bottom when falling.
        const QColor tip = arrow.pixelColor(size / 2, tipAtTop ? nearTop : nearBottom);
        QCOMPARE(tip.rgb(), colour.rgb()); // edges are smoothed, so only the colour counts
        QVERIFY(tip.alpha() > 200);
        // Beside the shaft, at the far end from the tip, nothing is drawn.
        QCOMPARE(arrow.pixelColor(1, tipAtTop ? nearBottom : nearTop).alpha(), 0);
    }
}

void ClubBadgeTest::logoIsAGreenPitchWithLettering()
{
    // The logo fills its size with green and carries white lettering.
    const QImage logo = FuxLogo(88, 31);
    QCOMPARE(logo.size(), QSize(88, 31));
    int green = 0;
    int white = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor c = logo.pixelColor(x, y);
            // A pixel counts as green when it is opaque and its green exceeds both red and blue by
            // more than 40.
            if (c.alpha() == 255 && c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                ++green;
            if (c == QColor(255, 255, 255))
                ++white;
        }
    }
    // More than a third of the 2728 pixels, i.e. over 909, must be green.
    QVERIFY2(green > 88 * 31 / 3, qPrintable(QString::number(green)));
    QVERIFY2(white > 40, qPrintable(QString::number(white)));
    // Painting the logo again must give an identical image.
    QCOMPARE(FuxLogo(88, 31), logo);
}

void ClubBadgeTest::builtSheetsHoldThePaintedBadges_data()
{
    QTest::addColumn<int>("size");
    // Sheet sizes follow the height of the table's logo rectangle, so changing the row layout
    // changes which sheets must exist.
    const int tableLogo = ui::MainTableView::logoRectOnRow(0).height();
    QTest::newRow("table, standard screen") << tableLogo;
    QTest::newRow("table, double density") << 2 * tableLogo;
}

void ClubBadgeTest::builtSheetsHoldThePaintedBadges()
{
    // The sheets the build painted for the table hold, pixel for pixel, what
    // the painter draws now, for every slot of every league.
    QFETCH(int, size);
    // Load gives a null sheet for a size that was not built, as sheetOfAnUnbuiltSizeIsNull checks.
    const ClubBadgeSheet sheet = ClubBadgeSheet::Load(size);
    QVERIFY(!sheet.isNull());
    QCOMPARE(sheet.size(), size);
    // Covers all ClubSlots slots, empty ones included.
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        for (int club = 0; club < ClubSlots; ++club) {
            const QImage badge = sheet.badge(league, club);
            QCOMPARE(badge.format(), QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(badge == ClubBadge(league, club, size), qPrintable(QStringLiteral("%1/%2").arg(league).arg(club)));
        }
    }
    // Slots outside the catalogue have no badge.
    QVERIFY(sheet.badge(-1, 0).isNull());
    QVERIFY(sheet.badge(LeagueCount, 0).isNull());
    QVERIFY(sheet.badge(0, ClubSlots).isNull());
}

void ClubBadgeTest::sheetOfAnUnbuiltSizeIsNull_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("between the built sizes") << 24;
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -19;
    QTest::newRow("beyond the largest picture") << MaxPictureSize + 1;
}

void ClubBadgeTest::sheetOfAnUnbuiltSizeIsNull()
{
    QFETCH(int, size);
    const ClubBadgeSheet sheet = ClubBadgeSheet::Load(size);
    // A null sheet also hands out null badges.
    QVERIFY(sheet.isNull());
    QVERIFY(sheet.badge(0, 0).isNull());
}

QTEST_MAIN(ClubBadgeTest)
#include "tst_clubbadge.moc"
