#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace fux::test {

// Runs action on the next modal window that opens (a dialog's exec() blocks
// the test), polling the event loop; gives up after timeoutMs.
inline void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 10000)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, waited, action, timeoutMs]() {
        QWidget *modal = QApplication::activeModalWidget();
        *waited += 20;
        if ((modal && modal != before) || *waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (modal && modal != before)
                action(modal);
        }
    });
    timer->start();
}

} // namespace fux::test
