#include "ui/FramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

class FrameFitter final : public QObject {
public:
    FrameFitter(QWidget& framedWindow, const QRect& outerGeometry)
        : QObject(&framedWindow), window(framedWindow), outer(outerGeometry) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            FitOnceFramed();
        }
        return false;
    }

private:
    void FitOnceFramed() {
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        if (frame == client) {
            return;
        }
        window.removeEventFilter(this);
        window.resize(outer.width() - (frame.width() - client.width()),
                      outer.height() - (frame.height() - client.height()));
        window.move(outer.topLeft());
        deleteLater();
    }

    QWidget& window;
    QRect outer;
};

} // namespace

QRect FittedFrame(const QRect& wanted, const QRect& available) {
    if (wanted.width() > available.width() || wanted.height() > available.height()) {
        return {available.topLeft(), wanted.size().boundedTo(available.size())};
    }
    const int left = std::clamp(wanted.left(), available.left(),
                                available.left() + available.width() - wanted.width());
    const int top = std::clamp(wanted.top(), available.top(),
                               available.top() + available.height() - wanted.height());
    return {QPoint(left, top), wanted.size()};
}

void PlaceFrame(QWidget& window, const QRect& outerGeometry) {
    const QScreen* screen = QGuiApplication::screenAt(outerGeometry.topLeft());
    if (screen == nullptr) {
        screen = window.screen();
    }
    const QRect fitted = FittedFrame(outerGeometry, screen->availableGeometry());
    window.move(fitted.topLeft());
    window.resize(fitted.size());
    new FrameFitter(window, fitted);
}
