#pragma once

#include <QLabel>

namespace fux::ui {

// A one-line label for a text of any length: what does not fit is cut at the
// last blank that leaves room for "…", and the whole text is the tool tip.
class WidgetElidedLabel final : public QLabel
{
public:
    explicit WidgetElidedLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

    // text as it fits into width pixels of font's metrics.
    static QString elided(const QString &text, const QFontMetrics &metrics, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    QString m_fullText;
    // What the shown text was fitted from: laying out a long text is not
    // cheap, and font, size and text are often set in turn.
    QString m_fittedText;
    int m_fittedWidth = -1;
    QFont m_fittedFont;
};

} // namespace fux::ui
