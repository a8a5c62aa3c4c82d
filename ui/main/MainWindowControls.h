#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QObject;
class QWidget;

namespace fux::ui {

// The main window's push button. Its caption keeps a margin to both edges:
// one too long for that wraps onto a second line where the button is tall
// enough; where it is not, it is set a little tighter, or in the narrow cut of
// the font when it is far too long.
class WrappingButton final : public QPushButton
{
    Q_OBJECT

public:
    // Pixels between the caption and either side of the button.
    static constexpr int CaptionMargin = 5;

    using QPushButton::QPushButton;

    // A face of exactly colour, which the style would otherwise shade; an
    // invalid colour gives back the style's own face.
    void setFaceColour(const QColor &colour);
    QColor faceColour() const { return m_faceColour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_faceColour;
};

// A one-line label whose text stands larger than its font, by factor: the
// glyphs of the label's own face, scaled, so that no face of another size has
// to be looked up and loaded for a single caption.
class EnlargedLabel final : public QLabel
{
    Q_OBJECT

public:
    EnlargedLabel(qreal factor, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_factor;
};

// How the main window's parts make their controls: every control gets its
// object name and its place in twips on parent.
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                 int height);
// A button that the window, not Qt, presses on Enter: the focused button, or
// the default button where the focus is on no button.
WrappingButton *addButton(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip,
                          int left, int top, int width, int height);

// "name_index": the object name of one control of a control array.
QString indexedName(const char *name, int index);

void setBackground(QWidget *widget, const QColor &colour);

// Lets filter see the pointer moving over widget without a button pressed.
void trackMouse(QWidget *widget, QObject *filter);

} // namespace fux::ui
