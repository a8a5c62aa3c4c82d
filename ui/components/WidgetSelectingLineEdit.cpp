#include "ui/components/WidgetSelectingLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QProxyStyle>

namespace fux::ui {

namespace {
// QLineEdit takes its password character from the style only.
class MaskCharacterStyle final : public QProxyStyle
{
public:
    MaskCharacterStyle(const QString &baseStyleName, QChar mask)
        : QProxyStyle(baseStyleName)
        , m_mask(mask)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};
} // namespace

WidgetSelectingLineEdit::WidgetSelectingLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void WidgetSelectingLineEdit::setMaskCharacter(QChar mask)
{
    // Parented to the field, so it outlives every use the field makes of it.
    auto *style = new MaskCharacterStyle(QApplication::style()->name(), mask);
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

void WidgetSelectingLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

} // namespace fux::ui
