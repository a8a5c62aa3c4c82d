/*
 * Paints the program's own pictures (club badges, rank-change arrows and the logo) onto
 * transparent images, deriving every choice from the arguments alone. A badge's colour pair, shape
 * and stripe pattern come from a stable hash of the first team's name, so a reserve team shares
 * them and only adds a white band at the foot. Its letters come from ClubInitials. Text is not
 * drawn with drawText: it is turned into an outline at one fixed pixel size and scaled to its box,
 * so letters fill their box at any picture size. Sizes are clamped to MaxPictureSize before any
 * image is allocated.
 */
#include "paint/ClubBadge.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace fux {

namespace {

// primary fills the field and draws the halo and border; secondary paints the pattern.
struct ClubColours
{
    QColor primary;
    QColor secondary;
};

// Pairs in the manner of German club colours; the first is the badge's field.
const std::array<ClubColours, 14> &palette()
{
    // A function-local static, built once on first use.
    static const std::array<ClubColours, 14> colours = {{
        {QColor(200, 16, 46), QColor(255, 255, 255)},  // red, white
        {QColor(0, 82, 159), QColor(255, 255, 255)},   // blue, white
        {QColor(0, 135, 68), QColor(255, 255, 255)},   // green, white
        {QColor(30, 30, 30), QColor(255, 255, 255)},   // black, white
        {QColor(200, 16, 46), QColor(30, 30, 30)},     // red, black
        {QColor(0, 82, 159), QColor(255, 204, 0)},     // blue, yellow
        {QColor(128, 0, 32), QColor(135, 206, 235)},   // claret, sky blue
        {QColor(253, 216, 0), QColor(30, 30, 30)},     // yellow, black
        {QColor(102, 45, 145), QColor(255, 255, 255)}, // purple, white
        {QColor(0, 38, 84), QColor(200, 16, 46)},      // navy, red
        {QColor(240, 120, 0), QColor(30, 30, 30)},     // orange, black
        {QColor(245, 245, 245), QColor(200, 16, 46)},  // white, red
        {QColor(92, 170, 220), QColor(255, 255, 255)}, // sky blue, white
        {QColor(0, 110, 60), QColor(30, 30, 30)},      // green, black
    }};
    return colours;
}

// FNV-1a: unlike qHash it gives the same value in every process.
uint32_t stableHash(const QString &text)
{
    uint32_t hash = 2166136261u;
    // The UTF-8 bytes are hashed, so the value depends only on the text and not on how QString
    // holds it.
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

// The leading blank means only a separate word counts: "Bayern München II" is a reserve team, a
// name ending in "XII" is not.
const QString ReserveSuffix = QStringLiteral(" II");

bool isReserveTeam(const QString &name)
{
    return name.endsWith(ReserveSuffix);
}

// A reserve team wears its first team's colours.
QString firstTeamName(const QString &name)
{
    // "Bayern München II" becomes "Bayern München".
    return isReserveTeam(name) ? name.chopped(ReserveSuffix.size()) : name;
}

int clampSize(int sizePx)
{
    // Only the upper bound is applied here; each caller rejects sizes below 1 first.
    return std::min(sizePx, MaxPictureSize);
}

QImage transparentImage(int width, int height)
{
    // Anything left unpainted stays fully transparent.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor readableOn(const QColor &background)
{
    // This is a weighted luminance from 0 to 255. Yellow (253, 216, 0) gives about 202, so it gets
    // dark text; red (200, 16, 46) gives about 74, so it gets white text.
    const double luminance =
        0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return luminance > 150 ? QColor(20, 20, 20) : QColor(255, 255, 255);
}

QFont boldSansFont()
{
    // With the sans-serif hint, a substitute sans face is chosen where Liberation Sans is missing.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    return font;
}

// The outlines are taken at one pixel size, that of 8 pt text at 96 dpi, and
// scaled: each size is a face of its own to look up and load.
constexpr int OutlinePixelSize = 11;

// The text as an outline, as large as fits into box, centred in it.
QPainterPath fittedText(const QString &text, const QRectF &box, QFont font)
{
    // The font is taken by value, so the caller's pixel size is left as it was.
    font.setPixelSize(OutlinePixelSize);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // An empty or blank text has an empty bounding rectangle; returning an empty path avoids
    // dividing by its zero width or height.
    if (bounds.isEmpty())
        return {};
    // The smaller ratio keeps the aspect ratio. Bounds of 20×10 in a 40×40 box scale by min(2, 4)
    // = 2, to 40×20.
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform transform;
    // Points get the last call first: the text's centre is moved to the origin, then scaled, then
    // moved to the box's centre.
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QPainterPath shieldPath(const QRectF &r)
{
    QPainterPath path;
    // The sides run straight down to 45% of the height; two cubic curves then meet at the bottom
    // centre.
    const double shoulder = r.top() + r.height() * 0.45;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), shoulder);
    // The control points mirror each other about the centre line, so both halves of the shield are
    // symmetric.
    path.cubicTo(r.right(), r.top() + r.height() * 0.78, r.center().x() + r.width() * 0.18,
                 r.bottom() - r.height() * 0.08, r.center().x(), r.bottom());
    path.cubicTo(r.center().x() - r.width() * 0.18, r.bottom() - r.height() * 0.08, r.left(),
                 r.top() + r.height() * 0.78, r.left(), shoulder);
    path.closeSubpath();
    return path;
}

// The values are in order 0 to 3, so ClubBadgeForName picks one by casting hash bits modulo 4.
enum class Pattern { Plain, Halves, ChestBand, Sash };

void paintPattern(QPainter &painter, Pattern pattern, const QRectF &r, const QColor &colour)
{
    // Shapes are filled without an edge; the caller's clip keeps them inside the outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    switch (pattern) {
    case Pattern::Plain:
        break;
    case Pattern::Halves:
        // Only the right half is painted; the left half keeps the field colour.
        painter.drawRect(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()));
        break;
    case Pattern::ChestBand:
        painter.drawRect(QRectF(r.left(), r.top() + r.height() * 0.16, r.width(), r.height() * 0.12));
        break;
    case Pattern::Sash: {
        QPainterPath sash;
        // The sash rises from lower left to upper right, about 18% of the height thick.
        sash.moveTo(r.left(), r.top() + r.height() * 0.62);
        sash.lineTo(r.right(), r.top() + r.height() * 0.02);
        sash.lineTo(r.right(), r.top() + r.height() * 0.20);
        sash.lineTo(r.left(), r.top() + r.height() * 0.80);
        sash.closeSubpath();
        painter.drawPath(sash);
        break;
    }
    }
}

QImage greyShield(int size)
{
    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is a sixteenth of the size and at least 1 pixel: 64 px gives 4.
    const double pen = std::max(1.0, size / 16.0);
    // The inset of half a pen keeps the stroke inside the image.
    const QRectF r = QRectF(0, 0, size, size).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(QColor(120, 120, 120), pen));
    painter.setBrush(QColor(200, 200, 200));
    // Narrowed by 8% on each side to get the shield's proportions.
    painter.drawPath(shieldPath(r.adjusted(r.width() * 0.08, 0, -r.width() * 0.08, 0)));
    return image;
}

} // namespace

QString ClubInitials(const QString &clubName)
{
    // Words parted by blanks and hyphens.
    QStringList tokens;
    QString token;
    // The appended blank flushes the last word. Doubled separators make no empty words.
    for (const QChar c : firstTeamName(clubName) + QLatin1Char(' ')) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('-')) {
            token += c;
        } else if (!token.isEmpty()) {
            tokens.append(token);
            token.clear();
        }
    }
    QString preferred;
    QString firstLetters;
    for (const QString &token : tokens) {
        // The first letter skips leading digits and dots; a word without any letter is skipped.
        const auto letter = std::find_if(token.begin(), token.end(), [](QChar c) { return c.isLetter(); });
        if (letter == token.end())
            continue; // "1.", "04", "1899"
        firstLetters += letter->toUpper();
        // A word of two or three capitals is kept whole: "FC" stays "FC".
        const bool abbreviation = token.size() >= 2 && token.size() <= 3
            && std::all_of(token.begin(), token.end(), [](QChar c) { return c.isUpper(); });
        preferred += abbreviation ? token : QString(letter->toUpper());
    }
    // "1. FC Köln": "1." is skipped, and "FC" plus "K" gives "FCK", which is kept. "Hertha BSC"
    // gives "HBSC", too long, so the first letters "HB" are used. A name without letters gives an
    // empty string.
    if (preferred.size() <= 3)
        return preferred;
    return firstLetters.left(3);
}

QImage ClubBadge(LeagueId league, int club, int sizePx)
{
    // Delegating here makes both functions give the same picture for one club.
    return ClubBadgeForName(ClubName(league, club), sizePx);
}

QImage ClubBadgeForName(const QString &clubName, int sizePx)
{
    if (sizePx < 1)
        return {};
    const int size = clampSize(sizePx);
    const QString initials = ClubInitials(clubName);
    // A name without letters, such as an empty one, has no initials.
    if (initials.isEmpty())
        return greyShield(size);

    // Hashing the first team's name gives a reserve team its first team's colours, shape and
    // pattern.
    const uint32_t hash = stableHash(firstTeamName(clubName));
    // Different bits of the one hash choose each feature: the colours by modulo, the shape from
    // bit 8 up (round only for remainder 2 of 3), the pattern from bit 12 up.
    const ClubColours &colours = palette()[hash % palette().size()];
    const bool round = (hash >> 8) % 3 == 2;
    // Stripes behind two or three letters of a few pixels would only blur them.
    const auto pattern = size >= 24 ? Pattern((hash >> 12) % 4) : Pattern::Plain;

    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = std::max(1.0, size / 16.0);
    QRectF body = QRectF(0, 0, size, size).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    // A shield is narrowed by 6% on each side; a round badge keeps the full square, so it is a
    // circle.
    if (!round)
        body.adjust(body.width() * 0.06, 0, -body.width() * 0.06, 0);
    QPainterPath outline;
    if (round)
        outline.addEllipse(body);
    else
        outline = shieldPath(body);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.primary);
    painter.drawPath(outline);
    // save/restore removes the clip before the border is stroked; the clip would otherwise cut off
    // the outer half of that stroke.
    painter.save();
    painter.setClipPath(outline);
    paintPattern(painter, pattern, body, colours.secondary);
    if (isReserveTeam(clubName)) {
        painter.setBrush(QColor(255, 255, 255));
        // The rectangle reaches a full height below where the band starts; the clip trims it to
        // the outline, so the band covers the foot from 74% (shield) or 80% (round).
        painter.drawRect(QRectF(body.left(), body.top() + body.height() * (round ? 0.80 : 0.74),
                                body.width(), body.height()));
    }
    painter.restore();

    // The text sits on a plain disc or plate of the field colour, so that it
    // stays readable over any pattern.
    QRectF textBox = round ? body.adjusted(body.width() * 0.16, body.height() * 0.24,
                                           -body.width() * 0.16, -body.height() * 0.24)
                           : QRectF(body.left() + body.width() * 0.12, body.top() + body.height() * 0.22,
                                    body.width() * 0.76, body.height() * 0.40);
    // This makes a lone letter's box narrower by 20% on each side, so the letter comes out smaller
    // than the full box would allow.
    if (initials.size() == 1)
        textBox.adjust(textBox.width() * 0.2, 0, -textBox.width() * 0.2, 0);
    const QColor textColour = readableOn(colours.primary);
    const QPainterPath text = fittedText(initials, textBox, boldSansFont());
    // Over a pattern, the letters are first stroked in the field colour, size/12 wide, which
    // leaves a halo between the letters and the stripes.
    if (pattern != Pattern::Plain) {
        painter.setPen(QPen(colours.primary, std::max(1.0, size / 12.0), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(text);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(textColour);
    painter.drawPath(text);

    painter.setBrush(Qt::NoBrush);
    // The darker border is drawn last, so it covers the edges of the pattern and of the band.
    painter.setPen(QPen(colours.primary.darker(180), pen));
    painter.drawPath(outline);
    return image;
}

QImage RankChangeArrow(int direction, int sizePx)
{
    if (sizePx < 1)
        return {};
    // The size is kept as a double so the fractional corner coordinates are not rounded.
    const double s = clampSize(sizePx);
    QImage image = transparentImage(int(s), int(s));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (direction == 0) {
        painter.setBrush(QColor(0, 0, 0));
        // The dot's radius is 28% of the size: 4.48 px on a 16 px picture.
        painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.28, s * 0.28);
        return image;
    }
    // Drawn pointing up; the down arrow is its mirror image.
    QPolygonF arrow;
    arrow << QPointF(s * 0.50, s * 0.04) << QPointF(s * 0.96, s * 0.52) << QPointF(s * 0.68, s * 0.52)
          << QPointF(s * 0.68, s * 0.96) << QPointF(s * 0.32, s * 0.96) << QPointF(s * 0.32, s * 0.52)
          << QPointF(s * 0.04, s * 0.52);
    if (direction < 0) {
        // Mirroring y moves the tip from 0.04·s to 0.96·s.
        for (QPointF &point : arrow)
            point.setY(s - point.y());
    }
    painter.setBrush(direction > 0 ? QColor(0, 160, 0) : QColor(220, 0, 0));
    painter.drawPolygon(arrow);
    return image;
}

QImage FuxLogo(int widthPx, int heightPx)
{
    if (widthPx < 1 || heightPx < 1)
        return {};
    const double w = clampSize(widthPx);
    const double h = clampSize(heightPx);
    QImage image = transparentImage(int(w), int(h));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Inset by half a pixel so the one-pixel border lies on whole pixels.
    const QRectF pitch(0.5, 0.5, w - 1, h - 1);
    QLinearGradient grass(pitch.topLeft(), pitch.bottomLeft());
    grass.setColorAt(0, QColor(46, 160, 67));
    grass.setColorAt(1, QColor(20, 100, 40));
    // The corner radius is 15% of the shorter side.
    const double radius = std::min(w, h) * 0.15;
    painter.setPen(QPen(QColor(10, 60, 20), 1));
    painter.setBrush(grass);
    painter.drawRoundedRect(pitch, radius, radius);

    // Half-way line and centre circle of the pitch, faint behind the lettering.
    const double lineX = w * 0.74;
    // An alpha of 110 keeps the pitch lines translucent.
    painter.setPen(QPen(QColor(255, 255, 255, 110), std::max(1.0, h / 24)));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(lineX, 1), QPointF(lineX, h - 1));
    painter.drawEllipse(QPointF(lineX, h / 2), h * 0.3, h * 0.3);

    QFont font = boldSansFont();
    font.setItalic(true);
    const QPainterPath name = fittedText(QStringLiteral("FUX"), QRectF(w * 0.06, h * 0.14, w * 0.56, h * 0.72), font);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    // The shadow is the same path shifted down and right by h/30 (at least 1 px), drawn
    // half-transparent before the white text.
    painter.drawPath(name.translated(std::max(1.0, h / 30), std::max(1.0, h / 30)));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(name);

    painter.setBrush(QColor(255, 214, 0));
    // The year is drawn in yellow in the lower right part of the picture.
    painter.drawPath(fittedText(QStringLiteral("08/09"), QRectF(w * 0.64, h * 0.60, w * 0.32, h * 0.28),
                                boldSansFont()));
    return image;
}

} // namespace fux
