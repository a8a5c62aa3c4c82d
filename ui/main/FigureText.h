#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>

class QPainter;
class QPointF;

namespace fux::ui {

// Sets texts of figures and signs ("12", "-3", "34:21", "1.") straight from
// the glyphs of a face. Such texts need no shaping: the figures of the
// program's faces have one width and no kerning, so the glyphs' advances are
// the text's layout. A table full of them is drawn without laying out each.
class FigureText
{
public:
    explicit FigureText(const QFont &face);

    // True when every character of text is one this class sets.
    static bool isFigures(const QString &text);

    qreal width(const QString &text);
    qreal height() const { return m_height; }
    // Draws text with its top left corner at topLeft, as QPainter::drawText
    // draws one line of the face.
    void draw(QPainter &painter, const QPointF &topLeft, const QString &text);

private:
    // Characters ' ' (32) to ':' (58), the range figure texts are made of.
    static constexpr char16_t First = u' ';
    static constexpr char16_t Last = u':';
    struct Glyph
    {
        quint32 index = 0;
        qreal advance = 0;
        bool known = false;
    };
    const Glyph &glyph(char16_t c);

    QRawFont m_raw;
    qreal m_ascent = 0;
    qreal m_height = 0;
    std::array<Glyph, Last - First + 1> m_glyphs{};
};

} // namespace fux::ui
