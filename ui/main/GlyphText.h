#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;

namespace fux::ui {

// Sets one line of plain Latin text (figures, signs, club names) straight
// from the glyphs of a face, kerned as the face's kerning table has it. For
// such texts that is the whole of Qt's layout, so a table full of them is
// drawn without laying out each cell: the glyphs and their places are worked
// out once per text and kept.
class GlyphText
{
public:
    explicit GlyphText(const QFont &face);

    // True when text is one line of characters this class sets: printable
    // characters of Latin-1, which need neither shaping nor a second face.
    static bool canSet(const QString &text);

    qreal width(const QString &text);
    qreal height() const { return m_height; }
    // Draws text with its top left corner at topLeft, as QPainter::drawText
    // draws one line of the face.
    void draw(QPainter &painter, const QPointF &topLeft, const QString &text);

private:
    struct Line
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal width = 0;
    };
    const Line &line(const QString &text);

    QRawFont m_raw;
    qreal m_ascent = 0;
    qreal m_height = 0;
    QHash<QString, Line> m_lines;
};

} // namespace fux::ui
