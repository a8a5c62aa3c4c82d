#pragma once

#include <QLineEdit>

namespace fux::ui {

// A text field that selects its whole text whenever it receives the focus,
// optionally showing every character as one mask character (passwords).
class WidgetSelectingLineEdit final : public QLineEdit
{
public:
    explicit WidgetSelectingLineEdit(QWidget *parent = nullptr);

    void setMaskCharacter(QChar mask);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace fux::ui
