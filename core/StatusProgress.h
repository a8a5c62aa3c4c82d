#pragma once

#include <QString>
#include <cstdint>

namespace fux {

// What long operations (parsing, downloading) report to the user: a status
// text and a progress value between 0 and MaxProgress. The main window's
// status bar implements it; tools and tests use a silent one.
class StatusProgress
{
public:
    virtual ~StatusProgress() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
    virtual void setMaxProgress(int16_t value) = 0;
    virtual void setCurProgress(int16_t value) = 0;
    // Lets pending window events through so the window stays responsive.
    virtual void letEventsThrough() = 0;
};

// Keeps the values, shows nothing; letEventsThrough processes pending events
// of the current thread's event loop.
class SilentStatusProgress final : public StatusProgress
{
public:
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }
    void setMaxProgress(int16_t value) override { m_max = value; }
    void setCurProgress(int16_t value) override { m_cur = value; }
    void letEventsThrough() override;

    int16_t maxProgress() const { return m_max; }
    int16_t curProgress() const { return m_cur; }

private:
    QString m_text;
    int16_t m_max = 100;
    int16_t m_cur = 0;
};

} // namespace fux
