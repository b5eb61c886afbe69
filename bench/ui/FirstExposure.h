#pragma once

// The event filter of the start-up plugins: once the program's first window has been exposed, it
// calls OnFirstFrame from the event loop, queued, because a widget window paints while it
// handles its expose event; so OnFirstFrame sees the window as first painted.

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWindow>

class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                seen = true;
                QMetaObject::invokeMethod(
                    this, [this] { OnFirstFrame(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

protected:
    virtual void OnFirstFrame() = 0;

private:
    bool seen = false;
};
