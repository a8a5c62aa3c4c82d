#pragma once

#include <QCheckBox>

namespace fux::ui {

// A check box whose caption wraps onto further lines within its width.
class WidgetWrapCheckBox final : public QCheckBox
{
public:
    explicit WidgetWrapCheckBox(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace fux::ui
