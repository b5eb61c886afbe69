#include "ui/FramePlacement.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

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

void PlaceFrame(QWidget& window, const QRect& outerGeometry) {
    window.move(outerGeometry.topLeft());
    window.resize(outerGeometry.size());
    new FrameFitter(window, outerGeometry);
}
