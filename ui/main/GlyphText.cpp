/*
 * Sets one line of printable Latin-1 text from the face's raw glyphs, using advances that include
 * the face's kerning. For each distinct text, line works out the glyph indexes, the pen position
 * of each glyph and the total width once, and keeps them in a hash keyed by the text. width and
 * draw share that entry. The hash grows by one entry per distinct text shown.
 */
#include "ui/main/GlyphText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

namespace fux::ui {

GlyphText::GlyphText(const QFont &face)
    : m_raw(QRawFont::fromFont(face))
{
    const QFontMetricsF metrics(face);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
}

bool GlyphText::canSet(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Controls, the soft hyphen and everything beyond Latin-1 take the full layout.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || u > 0xFF)
            return false;
    }
    // Empty text is refused, so it never takes this path.
    return !text.isEmpty();
}

const GlyphText::Line &GlyphText::line(const QString &text)
{
    auto found = m_lines.constFind(text);
    if (found != m_lines.constEnd())
        return *found;
    Line entry;
    entry.glyphs = m_raw.glyphIndexesForString(text);
    // With kerned advances, each glyph's advance already includes the kerning towards the glyph
    // that follows it.
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(entry.glyphs, QRawFont::KernedAdvances);
    entry.positions.reserve(advances.size());
    // Positions are running sums: advances 7, 6 and 7 give x positions 0, 7 and 13 and a width of
    // 20.
    for (const QPointF &advance : advances) {
        entry.positions.append(QPointF(entry.width, 0));
        entry.width += advance.x();
    }
    // The reference points into the hash, and draw uses it at once, before any other lookup.
    return *m_lines.insert(text, entry);
}

qreal GlyphText::width(const QString &text)
{
    return line(text).width;
}

void GlyphText::draw(QPainter &painter, const QPointF &topLeft, const QString &text)
{
    const Line &entry = line(text);
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(entry.glyphs);
    run.setPositions(entry.positions);
    // Adding the ascent puts the baseline one ascent below the given top.
    painter.drawGlyphRun(QPointF(topLeft.x(), topLeft.y() + m_ascent), run);
}

} // namespace fux::ui
