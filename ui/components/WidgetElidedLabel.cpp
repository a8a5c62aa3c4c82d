/*
 * A one-line QLabel that shows its full text cut at a word boundary with a trailing ellipsis, and
 * always carries the full text as its tool tip. setFullText, resizes and font changes all go
 * through fit. fit recomputes the shown text only when width, text or font differ from the last
 * values it fitted. The static elided does the cutting and can also be used without a label.
 */
#include "ui/components/WidgetElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace fux::ui {

namespace {
const QChar Ellipsis(0x2026);
} // namespace

WidgetElidedLabel::WidgetElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Plain text, so a name that looks like markup is shown literally.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void WidgetElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    fit();
}

// Example: for "ab cd", Qt might give "ab c…". Then kept is "ab c", text[4] is 'd' and not a
// blank, so kept is cut to "ab" and the result is "ab…". When there is no blank after position 0,
// the partial word stays.
QString WidgetElidedLabel::elided(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    // Qt cuts anywhere; a word is either whole or left out.
    QString kept = cut.endsWith(Ellipsis) ? cut.chopped(1) : cut;
    const qsizetype next = kept.size();
    if (next < text.size() && !text.at(next).isSpace()) {
        const qsizetype blank = kept.lastIndexOf(QLatin1Char(' '));
        if (blank > 0)
            kept.truncate(blank);
    }
    return kept.trimmed() + Ellipsis;
}

void WidgetElidedLabel::fit()
{
    const int width = contentsRect().width();
    // Skipped when nothing changed; fit runs on every resize and font change.
    if (m_fittedWidth == width && m_fittedText == m_fullText && m_fittedFont == font())
        return;
    m_fittedText = m_fullText;
    m_fittedWidth = width;
    m_fittedFont = font();
    // An empty text skips eliding, which would otherwise produce a lone "…".
    const QString shown = m_fullText.isEmpty() ? QString() : elided(m_fullText, fontMetrics(), width);
    setText(shown);
    setToolTip(m_fullText);
}

void WidgetElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void WidgetElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

} // namespace fux::ui
