#pragma once

#include <QLabel>

#include <functional>

namespace fux::ui {

// A label shown as a web link that runs onClick when the left button is
// released over it.
class WidgetLinkLabel final : public QLabel
{
public:
    explicit WidgetLinkLabel(QWidget *parent = nullptr);

    void setOnClick(std::function<void()> onClick);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
};

} // namespace fux::ui
