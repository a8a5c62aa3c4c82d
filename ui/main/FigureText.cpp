/*
 * Sets texts made only of the characters from space to colon by placing the face's glyphs one
 * after another, each at the sum of the advances before it, with no shaping or kerning. Each
 * character's glyph index and advance are looked up on first use and kept in a fixed table indexed
 * from the range's first character. Both width and draw go through that lookup. Callers check
 * isFigures first, because glyph indexes the table by c - First and takes characters in range
 * only.
 */
#include "ui/main/FigureText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>

namespace fux::ui {

FigureText::FigureText(const QFont &face)
    : m_raw(QRawFont::fromFont(face))
{
    // The ascent lets draw treat topLeft as the line's top rather than its baseline.
    const QFontMetricsF metrics(face);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
}

bool FigureText::isFigures(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Letters and everything else take the full layout.
        if (u < First || u > Last || u == u'"' || u == u'&' || u == u'\'')
            return false;
    }
    // Empty text is refused, so it never takes this path.
    return !text.isEmpty();
}

const FigureText::Glyph &FigureText::glyph(char16_t c)
{
    // The slot is the offset from the range's first character: '0' (48) lands in slot 16.
    Glyph &entry = m_glyphs[size_t(c - First)];
    if (!entry.known) {
        const QList<quint32> indexes = m_raw.glyphIndexesForString(QString(QChar(c)));
        if (!indexes.isEmpty()) {
            entry.index = indexes.first();
            const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(indexes);
            entry.advance = advances.isEmpty() ? 0 : advances.first().x();
        }
        // A character the face has no glyph for keeps index 0 and advance 0, and is still marked
        // known so it is not looked up again.
        entry.known = true;
    }
    return entry;
}

qreal FigureText::width(const QString &text)
{
    qreal total = 0;
    for (const QChar c : text)
        total += glyph(c.unicode()).advance;
    return total;
}

void FigureText::draw(QPainter &painter, const QPointF &topLeft, const QString &text)
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (const QChar c : text) {
        const Glyph &entry = glyph(c.unicode());
        indexes.append(entry.index);
        positions.append(QPointF(x, 0));
        x += entry.advance;
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(topLeft.x(), topLeft.y() + m_ascent), run);
}

} // namespace fux::ui
